/*
 * Shows one note as a row: setData keeps a copy of the note and writes its text, and setRead adds
 * the read look.
 */
#include "app/view/common/MessageRow.h"

#include "app/model/module/TfAsister.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

MessageRow::MessageRow(int fontSize) : SymbolView(QStringLiteral("MessageRow")), m_fontSize(fontSize) {
    m_tf = part<rt::TextField>(QStringLiteral("tf"));
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    m_tf->setMouseEnabled(false);
    // The text and background take no pointer events, so a click lands on the row itself.
    setMouseChildren(false);
    setButtonMode(true);
}

void MessageRow::setData(const MessageData& note) {
    m_data = note;
    TfAsister::sizeAndLetterSpacing(*m_tf, m_fontSize, LETTER_SPACING);
    m_tf->setText(note.msg);
    if (note.isRead) setRead();
}

void MessageRow::setRead() {
    TfAsister::setColor(*m_tf, READ_COLOUR);
    m_bg->gotoAndStop(2);
}

} // namespace zel
