/*
 * Sends five buttons to their screens through one shared click handler. The constructor registers
 * onClick() on each button, the handler picks the MenuControl call by comparing pointers, and
 * dispose() unregisters the same five buttons.
 */
#include "app/view/study/QuickMenu.h"

#include "app/control/MenuControl.h"
#include "runtime/display/MouseEvent.h"

namespace zel {

QuickMenu::QuickMenu() : SymbolView(QStringLiteral("QuickMenu")) {
    m_libraryBtn = part(QStringLiteral("libraryBtn"));
    m_infoBtn = part(QStringLiteral("infoBtn"));
    m_rankBtn = part(QStringLiteral("rankBtn"));
    m_communityBtn = part(QStringLiteral("communityBtn"));
    m_mypageBtn = part(QStringLiteral("mypageBtn"));
    for (const auto& button : {m_libraryBtn, m_infoBtn, m_rankBtn, m_communityBtn, m_mypageBtn})
        button->addEventListener(rt::MouseEvent::CLICK, this, &QuickMenu::onClick);
}

void QuickMenu::onClick(rt::MouseEvent& event) {
    if (isDisposed()) return;
    // currentTarget is the object the listener sits on, so it is the button itself even when the
    // click landed on something drawn inside it.
    const auto* pressed = event.currentTarget();
    MenuControl& menu = MenuControl::gi();
    // The call may tear this view down, so it has to be the last thing its branch does; no member
    // is used after it.
    if (pressed == m_libraryBtn.get()) menu.goLibrary();
    else if (pressed == m_infoBtn.get()) menu.goInfo();
    else if (pressed == m_rankBtn.get()) menu.goRank();
    else if (pressed == m_communityBtn.get()) menu.goCommunity();
    else if (pressed == m_mypageBtn.get()) menu.goMyPage();
}

void QuickMenu::dispose() {
    if (isDisposed()) return;
    for (const auto& button : {m_libraryBtn, m_infoBtn, m_rankBtn, m_communityBtn, m_mypageBtn})
        button->removeEventListener(rt::MouseEvent::CLICK, this, &QuickMenu::onClick);
    SymbolView::dispose();
}

} // namespace zel
