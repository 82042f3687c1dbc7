#include "app/view/study/StudyTop.h"

#include "app/control/MenuControl.h"
#include "runtime/display/MouseEvent.h"

namespace zel {

StudyTop::StudyTop() : SymbolView(QStringLiteral("StudyTop")) {
    m_settingBtn = part(QStringLiteral("settingBtn"));
    m_mainMenuBtn = part(QStringLiteral("mainMenuBtn"));
    m_settingBtn->addEventListener(rt::MouseEvent::CLICK, this, &StudyTop::onSetting);
    m_mainMenuBtn->addEventListener(rt::MouseEvent::CLICK, this, &StudyTop::onMainMenu);
}

void StudyTop::onSetting() { MenuControl::gi().openSetting(); }

void StudyTop::onMainMenu() {
    // Not tied to the bar: the study may be reset or torn down in those 10 ms, the learner still
    // asked for the main menu (whose start tears the study down itself). Repeated taps go once.
    static rt::TimerHandle goFront;
    if (goFront.isActive()) return;
    goFront = rt::TimerHandle::timeout(MAIN_MENU_DELAY_MS, [] { MenuControl::gi().goFront(); });
}

void StudyTop::dispose() {
    m_settingBtn->removeEventListener(rt::MouseEvent::CLICK, this, &StudyTop::onSetting);
    m_mainMenuBtn->removeEventListener(rt::MouseEvent::CLICK, this, &StudyTop::onMainMenu);
    SymbolView::dispose();
}

} // namespace zel
