/*
 * Forwards the menu's operations to a single page, which makeFrontMenu() disposes and replaces
 * when called again.
 */
#include "app/view/front/FrontDesktop.h"

#include "app/view/front/FrontMenuDesktop.h"

namespace zel {

void FrontDesktop::makeFrontMenu() {
    if (m_frontMenu) m_frontMenu->dispose();
    m_frontMenu = std::make_shared<FrontMenuDesktop>();
    addChild(m_frontMenu);
}

void FrontDesktop::updateCha() {
    if (m_frontMenu) m_frontMenu->updateCha();
}

void FrontDesktop::checkNextPopup() {
    if (m_frontMenu) m_frontMenu->checkPopupList();
}

void FrontDesktop::changeMsgNewIcon(bool isNew) {
    if (m_frontMenu) m_frontMenu->isNewIconVisible(isNew);
}

void FrontDesktop::dispose() {
    // Comes first, so a popup that closes during the teardown cannot call checkNextPopup() on a
    // page already disposed.
    stopHearing();
    if (m_frontMenu) m_frontMenu->dispose();
    m_frontMenu.reset();
    Front::dispose();
}

} // namespace zel
