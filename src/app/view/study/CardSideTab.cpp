/*
 * Opens one of two panels per click and keeps hold of both, so that each handler can hide the
 * other's panel. A hidden panel is not shown again by these handlers: the next click on its button
 * disposes it and builds a fresh one.
 */
#include "app/view/study/CardSideTab.h"

#include "app/view/study/SideReport.h"
#include "app/view/study/SideSetting.h"
#include "runtime/display/MouseEvent.h"

namespace zel {

CardSideTab::CardSideTab() : SymbolView(QStringLiteral("CardSideTab")) {
    m_settingBtn = part(QStringLiteral("settingBtn"));
    m_reportBtn = part(QStringLiteral("reportBtn"));
    m_settingBtn->addEventListener(rt::MouseEvent::CLICK, this, &CardSideTab::onSetting);
    m_reportBtn->addEventListener(rt::MouseEvent::CLICK, this, &CardSideTab::onReport);
}

void CardSideTab::onSetting(rt::MouseEvent&) {
    if (isDisposed()) return;
    // The old panel has to be disposed before the pointer is overwritten, since this is the tab's
    // own handle on it.
    if (m_setting) m_setting->dispose();
    m_setting = std::make_shared<SideSetting>();
    m_setting->setPosition(SETTING_X, SETTING_Y);
    addChild(m_setting);
    m_setting->setVisible(true);
    if (m_report) m_report->setVisible(false);
}

void CardSideTab::onReport(rt::MouseEvent&) {
    if (isDisposed()) return;
    if (m_report) m_report->dispose();
    m_report = std::make_shared<SideReport>();
    m_report->setPosition(REPORT_X, REPORT_Y);
    m_report->setVisible(true);
    addChild(m_report);
    if (m_setting) m_setting->setVisible(false);
}

// The listeners and both panels, hidden ones included, go before the base class takes down the
// symbol.
void CardSideTab::dispose() {
    if (isDisposed()) return;
    m_settingBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CardSideTab::onSetting);
    m_reportBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CardSideTab::onReport);
    if (m_setting) m_setting->dispose();
    if (m_report) m_report->dispose();
    SymbolView::dispose();
}

} // namespace zel
