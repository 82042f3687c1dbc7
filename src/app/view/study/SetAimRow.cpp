/*
 * Keeps one option's number as the text of its field and shows whether it is chosen through the
 * frame of its background. The number is stored nowhere else, so select() and getAimValue() both
 * read it back from that text.
 */
#include "app/view/study/SetAimRow.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
// The chosen look's frame is the value's place in this list.
const QStringList FRAME_OF = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("80"),
                              QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300")};
} // namespace

SetAimRow::SetAimRow() : SymbolView(QStringLiteral("SetAimRow")) {
    m_field = part<rt::TextField>(QStringLiteral("field"));
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    m_field->setMouseEnabled(false);
    setMouseChildren(false); // the whole row takes the tap
}

void SetAimRow::setAim(int value) { m_field->setText(QString::number(value)); }

void SetAimRow::select(int value) {
    const QString key = value == 0 ? m_field->text() : QString::number(value);
    // "50" is found at place 2 and "300" at place 6, which are their frames. "0" gives 1 and an
    // unlisted number gives -1, and both end on frame 1, the not-chosen look.
    const qsizetype frame = FRAME_OF.lastIndexOf(key);
    m_bg->gotoAndStop(frame > 1 ? int(frame) : 1);
}

void SetAimRow::unSelect() { m_bg->gotoAndStop(1); }

int SetAimRow::getAimValue() const { return m_field->text().toInt(); }

int SetAimRow::frame() const { return m_bg->currentFrame(); }

} // namespace zel
