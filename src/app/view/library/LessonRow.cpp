/*
 * Reads one lesson record into a code, a name and two percentages, and draws them as texts and
 * bars. setData() fills the fields, has showFigures() draw them and leaves the name and count
 * layout to the form's showName(). After that a click sends EVENT_OPEN, and the owner answers by
 * calling select() or closeMenu(), as the row does not highlight itself.
 */
#include "app/view/library/LessonRow.h"

#include "app/model/ZelCtrl.h"
#include "app/model/vo/LessonData.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

LessonRow::LessonRow(const QString& symbol, double barFull, double barMasterFull)
    : Row(symbol), m_barFull(barFull), m_barMasterFull(barMasterFull) {
    m_lessonNameTf = part<rt::TextField>(QStringLiteral("lessonNameTf"));
    m_cntTf = part<rt::TextField>(QStringLiteral("cntTf"));
    m_perTf = part<rt::TextField>(QStringLiteral("perTf"));
    m_perMasterTf = part<rt::TextField>(QStringLiteral("perMasterTf"));
    m_bar = part(QStringLiteral("bar"));
    m_barMaster = part(QStringLiteral("barMaster"));
    m_offBg = part(QStringLiteral("offBg"));
    m_spot = part(QStringLiteral("spot"));
    part(QStringLiteral("bg"));
    m_offBg->setVisible(false);
    m_spot->setVisible(false);
    for (const auto& field : {m_lessonNameTf, m_cntTf, m_perTf, m_perMasterTf}) field->setMouseEnabled(false);
    // With the children deaf, a click anywhere on the drawing counts as one on the row itself.
    setMouseChildren(false);
    setButtonMode(true);
}

void LessonRow::setData(const std::any& record) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // record leaves the row as it was, without a click handler.
    const auto* row = std::any_cast<korvane7::JsonReader>(&record);
    if (!row) return;
    m_code = (*row)[QStringLiteral("LessonIdx")].asText(QStringLiteral(""));
    m_lessonName = (*row)[QStringLiteral("LessonNm")].asText(QStringLiteral(""));
    setName(QStringLiteral("lesson") + m_code);
    const LessonData::RowLessonPer per = LessonData::getRowLessonPer(*row);
    m_isPossibleLstudy = per.isLongStarted;
    m_dPer = per.progress;
    m_lPer = per.master;
    showFigures();
    showName(m_lessonName, QString::number((*row)[QStringLiteral("WordCnt")].asInt()) + QStringLiteral("단어"));
    m_spot->setVisible(ZelCtrl::gi().getStudyLibrary(3, m_lessonName, m_code));
    // The flag keeps a second setData() from adding the handler again and tells dispose() whether
    // there is one to remove.
    if (!m_listening) addEventListener(rt::MouseEvent::CLICK, this, &LessonRow::onClick);
    m_listening = true;
}

// The texts show the raw figures, and just the bars are clamped. With a full width of 200, a
// progress of 45 gives a bar of 90, and one of 120 gives 200 while the text still says 120.
void LessonRow::showFigures() {
    m_perMasterTf->setText(QString::number(m_lPer));
    m_perTf->setText(QString::number(m_dPer));
    // Figures beyond 0 to 100 (inconsistent counts) keep the bars inside their tracks.
    m_bar->setWidth(m_barFull * std::clamp(m_dPer, 0, 100) / 100.0);
    m_barMaster->setWidth(m_barMasterFull * std::clamp(m_lPer, 0, 100) / 100.0);
}

void LessonRow::onClick() { dispatchEvent(EVENT_OPEN); }

void LessonRow::select() { m_offBg->setVisible(true); }
void LessonRow::closeMenu() { m_offBg->setVisible(false); }
// The visibility of offBg is the selection state itself; there is no separate flag to keep in
// step.
bool LessonRow::isSelected() const { return m_offBg->visible(); }

void LessonRow::reset() {
    m_dPer = 0;
    m_lPer = 0;
    m_isPossibleLstudy = false;
    showFigures();
    closeMenu();
}

void LessonRow::dispose() {
    if (m_listening) removeEventListener(rt::MouseEvent::CLICK, this, &LessonRow::onClick);
    m_listening = false;
    Row::dispose();
}

} // namespace zel
