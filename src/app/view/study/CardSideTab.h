#pragma once

#include "app/view/kit/SymbolView.h"

namespace rt {
class MouseEvent;
}

namespace zel {

class SideReport;
class SideSetting;

// The desktop card's side tab: one button opens the study settings, the other a card error report
// on the card on show. Each click builds its panel anew (the one before goes); the other panel, if
// open, is hidden but stays open. It lives and goes with its card, and its panels with it.
class CardSideTab : public SymbolView {
public:
    // Both panels cover the card's deck badge whole (no sliver of it above their top edge).
    static constexpr double SETTING_X = -40, SETTING_Y = -130;
    static constexpr double REPORT_X = -29, REPORT_Y = -134;

    CardSideTab();
    void dispose() override;

    const std::shared_ptr<SideSetting>& setting() const { return m_setting; }
    const std::shared_ptr<SideReport>& report() const { return m_report; }

private:
    void onSetting(rt::MouseEvent& event);
    void onReport(rt::MouseEvent& event);

    std::shared_ptr<rt::DisplayObject> m_settingBtn, m_reportBtn;
    std::shared_ptr<SideSetting> m_setting;
    std::shared_ptr<SideReport> m_report;
};

} // namespace zel
