#pragma once

#include "app/view/kit/SymbolView.h"

namespace zel {

// The study screen's top bar: settings over the study, or the main menu (10 ms after the tap).
class StudyTop : public SymbolView {
public:
    static constexpr int MAIN_MENU_DELAY_MS = 10;

    StudyTop();
    void dispose() override;

private:
    void onSetting();
    void onMainMenu();

    std::shared_ptr<rt::DisplayObject> m_settingBtn;
    std::shared_ptr<rt::DisplayObject> m_mainMenuBtn;
};

} // namespace zel
