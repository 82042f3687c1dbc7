#include "app/view/library/RowLesson.h"

#include "app/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/model/vo/LessonData.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

RowLesson::RowLesson() : Row(QStringLiteral("RowLesson")) {
    m_lessonNameTf = part<rt::TextField>(QStringLiteral("lessonNameTf"));
    m_perTf = part<rt::TextField>(QStringLiteral("perTf"));
    m_perMasterTf = part<rt::TextField>(QStringLiteral("perMasterTf"));
    m_cntTf = part<rt::TextField>(QStringLiteral("cntTf"));
    m_bar = part(QStringLiteral("bar"));
    m_barMaster = part(QStringLiteral("barMaster"));
    m_offBg = part(QStringLiteral("offBg"));
    m_depthIcon = part(QStringLiteral("depthIcon"));
    m_spot = part(QStringLiteral("spot"));
    part(QStringLiteral("bg"));
    setMouseChildren(false);
    setButtonMode(true);
}

void RowLesson::setData(const std::any& record) {
    const auto* row = std::any_cast<korvane7::JsonReader>(&record);
    if (!row) return;
    m_code = (*row)[QStringLiteral("LessonIdx")].asText(QStringLiteral(""));
    m_lessonName = (*row)[QStringLiteral("LessonNm")].asText(QStringLiteral(""));
    setName(QStringLiteral("lesson") + m_code);
    const LessonData::RowLessonPer per = LessonData::getRowLessonPer(*row);
    m_isPossibleLstudy = per.isLongStarted;
    m_dPer = per.progress;
    m_lPer = per.master;

    m_perMasterTf->setText(QString::number(m_lPer));
    m_perTf->setText(QString::number(m_dPer));

    // The name as wide as its text (a long one is set smaller to fit the drawn field first), then
    // the icon and the word count after it.
    const double widest = m_lessonNameTf->width();
    m_lessonNameTf->setText(m_lessonName);
    if (m_lessonNameTf->textWidth() + NAME_PAD > widest) TfAsister::sizeDown(*m_lessonNameTf, m_lessonName);
    m_lessonNameTf->setWidth(std::min(widest, m_lessonNameTf->textWidth() + NAME_PAD));
    m_depthIcon->setX(m_lessonNameTf->x() + m_lessonNameTf->width() + GAP);
    m_cntTf->setText(QString::number((*row)[QStringLiteral("WordCnt")].asInt()) + QStringLiteral("단어"));
    m_cntTf->setX(m_depthIcon->x() + m_depthIcon->width() + GAP);

    // Figures beyond 0 to 100 (inconsistent counts) keep the bars inside their tracks.
    m_bar->setWidth(BAR_FULL * std::clamp(m_dPer, 0, 100) / 100.0);
    m_barMaster->setWidth(BAR_MASTER_FULL * std::clamp(m_lPer, 0, 100) / 100.0);
    m_spot->setVisible(ZelCtrl::gi().getStudyLibrary(3, m_lessonName, m_code));

    if (!m_listening) addEventListener(rt::MouseEvent::CLICK, this, &RowLesson::onClick);
    m_listening = true;
}

void RowLesson::onClick() { dispatchEvent(EVENT_OPEN); }

void RowLesson::openMenu() {
    if (m_offBg) m_offBg->setVisible(true);
}

void RowLesson::closeMenu() {
    if (m_offBg) m_offBg->setVisible(false);
}

bool RowLesson::isMenuOpen() const { return m_offBg && m_offBg->visible(); }

void RowLesson::dispose() {
    if (m_listening) removeEventListener(rt::MouseEvent::CLICK, this, &RowLesson::onClick);
    m_listening = false;
    m_offBg.reset();
    Row::dispose();
}

} // namespace zel
