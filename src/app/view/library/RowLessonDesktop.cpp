#include "app/view/library/RowLessonDesktop.h"

#include "app/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/model/vo/LessonData.h"
#include "app/view/common/HoverMark.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

RowLessonDesktop::RowLessonDesktop() : Row(QStringLiteral("RowLessonDesktop")) {
    m_lessonNameTf = part<rt::TextField>(QStringLiteral("lessonNameTf"));
    m_cntTf = part<rt::TextField>(QStringLiteral("cntTf"));
    m_perTf = part<rt::TextField>(QStringLiteral("perTf"));
    m_perMasterTf = part<rt::TextField>(QStringLiteral("perMasterTf"));
    for (const char* name : {"headTf", "headTf2"}) part<rt::TextField>(QString::fromLatin1(name))->setMouseEnabled(false);
    m_bar = part(QStringLiteral("bar"));
    m_barMaster = part(QStringLiteral("barMaster"));
    m_offBg = part(QStringLiteral("offBg"));
    m_spot = part(QStringLiteral("spot"));
    part(QStringLiteral("bg"));
    m_offBg->setVisible(false);
    m_spot->setVisible(false);
    m_hover = std::make_unique<HoverMark>(*this, part(QStringLiteral("hover")));
    setMouseChildren(false);
    setButtonMode(true);
}

RowLessonDesktop::~RowLessonDesktop() = default;

void RowLessonDesktop::setData(const std::any& record) {
    const auto* row = std::any_cast<korvane7::JsonReader>(&record);
    if (!row) return;
    const LessonData::RowLessonPer per = LessonData::getRowLessonPer(*row);
    m_isPossibleLstudy = per.isLongStarted;
    m_dPer = per.progress;
    m_lPer = per.master;
    m_perMasterTf->setText(QString::number(m_lPer));
    m_perTf->setText(QString::number(m_dPer));
    m_lessonName = (*row)[QStringLiteral("LessonNm")].asText(QStringLiteral(""));
    m_code = (*row)[QStringLiteral("LessonIdx")].asText(QStringLiteral(""));
    setName(QStringLiteral("lesson") + m_code);
    m_lessonNameTf->setText(m_lessonName);
    if (m_lessonNameTf->textWidth() > m_lessonNameTf->width()) TfAsister::sizeDown(*m_lessonNameTf, m_lessonName);
    m_cntTf->setText(QString::number((*row)[QStringLiteral("WordCnt")].asInt()) + QStringLiteral("단어"));
    // Figures beyond 0 to 100 (inconsistent counts) keep the bars inside their tracks.
    m_bar->setWidth(BAR_FULL * std::clamp(m_dPer, 0, 100) / 100.0);
    m_barMaster->setWidth(BAR_MASTER_FULL * std::clamp(m_lPer, 0, 100) / 100.0);
    m_spot->setVisible(ZelCtrl::gi().getStudyLibrary(3, m_lessonName, m_code));
    for (const auto& field : {m_lessonNameTf, m_cntTf, m_perTf, m_perMasterTf}) field->setMouseEnabled(false);
    if (!m_listening) addEventListener(rt::MouseEvent::CLICK, this, &RowLessonDesktop::onClick);
    m_listening = true;
}

void RowLessonDesktop::onClick() { dispatchEvent(EVENT_OPEN); }

void RowLessonDesktop::select() { m_offBg->setVisible(true); }
void RowLessonDesktop::closeMenu() { m_offBg->setVisible(false); }
bool RowLessonDesktop::isSelected() const { return m_offBg->visible(); }

void RowLessonDesktop::reset() {
    m_perMasterTf->setText(QStringLiteral("0"));
    m_perTf->setText(QStringLiteral("0"));
    m_bar->setWidth(0);
    m_barMaster->setWidth(0);
    closeMenu();
    m_dPer = 0;
    m_lPer = 0;
    m_isPossibleLstudy = false;
}

void RowLessonDesktop::dispose() {
    if (m_listening) removeEventListener(rt::MouseEvent::CLICK, this, &RowLessonDesktop::onClick);
    m_listening = false;
    m_hover.reset();
    Row::dispose();
}

} // namespace zel
