#include "app/view/front/FrontMobile.h"

#include "app/view/front/FrontMenu.h"

namespace zel {

void FrontMobile::makeFrontMenu() {
    if (m_frontMenu) m_frontMenu->dispose();
    m_frontMenu = std::make_shared<FrontMenu>();
    addChild(m_frontMenu);
}

void FrontMobile::updateCha() {
    if (m_frontMenu) m_frontMenu->updateCha();
}

void FrontMobile::checkNextPopup() {
    if (m_frontMenu) m_frontMenu->checkPopupList();
}

void FrontMobile::changeMsgNewIcon(bool isNew) {
    if (m_frontMenu) m_frontMenu->isNewIconVisible(isNew);
}

void FrontMobile::dispose() {
    // Deaf first: the panel's open guide reports its going while the panel goes.
    stopHearing();
    if (m_frontMenu) m_frontMenu->dispose();
    m_frontMenu.reset();
    Front::dispose();
}

} // namespace zel
