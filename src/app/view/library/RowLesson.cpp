#include "app/view/library/RowLesson.h"

#include "app/model/module/TfAsister.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

RowLesson::RowLesson() : LessonRow(QStringLiteral("RowLesson"), BAR_FULL, BAR_MASTER_FULL) {
    m_depthIcon = part(QStringLiteral("depthIcon"));
}

// The name as wide as its text (a long one is set smaller to fit the drawn field first), then the
// icon and the word count after it.
void RowLesson::showName(const QString& name, const QString& count) {
    const double widest = m_lessonNameTf->width();
    m_lessonNameTf->setText(name);
    if (m_lessonNameTf->textWidth() + NAME_PAD > widest) TfAsister::sizeDown(*m_lessonNameTf, name);
    m_lessonNameTf->setWidth(std::min(widest, m_lessonNameTf->textWidth() + NAME_PAD));
    m_depthIcon->setX(m_lessonNameTf->x() + m_lessonNameTf->width() + GAP);
    m_cntTf->setText(count);
    m_cntTf->setX(m_depthIcon->x() + m_depthIcon->width() + GAP);
}

} // namespace zel
