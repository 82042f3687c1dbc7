/*
 * Fills a lesson row's name and count in their drawn places and ties a hover mark to the row.
 */
#include "app/view/library/RowLessonDesktop.h"

#include "app/model/module/TfAsister.h"
#include "app/view/common/HoverMark.h"
#include "runtime/display/TextField.h"

namespace zel {

RowLessonDesktop::RowLessonDesktop() : LessonRow(QStringLiteral("RowLessonDesktop"), BAR_FULL, BAR_MASTER_FULL) {
    for (const char* name : {"headTf", "headTf2"}) part<rt::TextField>(QString::fromLatin1(name))->setMouseEnabled(false);
    m_hover = std::make_unique<HoverMark>(*this, part(QStringLiteral("hover")));
}

RowLessonDesktop::~RowLessonDesktop() = default;

void RowLessonDesktop::showName(const QString& name, const QString& count) {
    m_lessonNameTf->setText(name);
    // The field keeps its drawn width here, so the count beside it needs no new place.
    if (m_lessonNameTf->textWidth() > m_lessonNameTf->width()) TfAsister::sizeDown(*m_lessonNameTf, name);
    m_cntTf->setText(count);
}

void RowLessonDesktop::dispose() {
    // The mark was built on this row, so it goes before the base is disposed.
    m_hover.reset();
    LessonRow::dispose();
}

} // namespace zel
