#include "app/view/study/StudyParts.h"

#include "app/ZelCtrl.h"
#include "app/control/MenuControl.h"
#include "korvane7/system/Log.h"
#include "runtime/display/MouseEvent.h"

#include <algorithm>

namespace zel {

// Each form draws its own card; the desktop one stands in stage places.
CardBackGround::CardBackGround()
    : SymbolView(ZelCtrl::gi().isMobile ? QStringLiteral("CardBackGround") : QStringLiteral("CardBackGroundDesktop")) {
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    auto skin = part<rt::MovieClip>(QStringLiteral("skin01"));
    skin->gotoAndStop(int(std::max(1u, ZelCtrl::gi().skinType)));
    m_bg->setMouseEnabled(false);
    skin->setMouseEnabled(false);
    m_bg->gotoAndStop(1);
}

void CardBackGround::setFrame(int frame) { m_bg->gotoAndStop(frame); }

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

PointIcon::PointIcon(int value, int x, int y) : SymbolView(QStringLiteral("PointIcon")), m_value(value) {
    setMouseEnabled(false);
    setMouseChildren(false);
    auto number = part<rt::MovieClip>(QStringLiteral("numberMc"));
    if (value == 0) setVisible(false);
    else number->gotoAndStop(value);
    setX(x);
    setY(y);
    korvane7::Log::send(QStringLiteral("PointIcon : %1/%2/%3").arg(value).arg(x).arg(y));
    m_leave = rt::TimerHandle::timeout(LIFE_MS, [this] { dispose(); }, this);
}

void PointIcon::dispose() {
    m_leave.reset();
    SymbolView::dispose();
}

} // namespace zel
