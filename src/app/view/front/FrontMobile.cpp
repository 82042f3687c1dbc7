/*
 * Keeps at most one menu panel and one notice view, disposing the old one before its successor is
 * made, and passes the section's calls on to the panel.
 */
#include "app/view/front/FrontMobile.h"

#include "app/view/front/FrontMenu.h"
#include "app/view/mypage/Notice.h"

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

void FrontMobile::makeNotice(const QList<korvane7::JsonReader>& rows) {
    // A second call replaces the open notices instead of stacking another view on them.
    removeNotice();
    m_notice = std::make_shared<Notice>(true);
    addChild(m_notice);
    m_notice->setData(rows);
}

void FrontMobile::removeNotice() {
    if (m_notice) m_notice->dispose();
    // Dropping the pointer too lets a repeated call find nothing to do.
    m_notice.reset();
}

void FrontMobile::dispose() {
    // Deaf first: the panel's open guide reports its going while the panel goes.
    stopHearing();
    if (m_frontMenu) m_frontMenu->dispose();
    m_frontMenu.reset();
    removeNotice();
    Front::dispose();
}

} // namespace zel
