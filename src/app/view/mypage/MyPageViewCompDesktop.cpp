/*
 * Keeps the main panel at the bottom and opens the mastered-word list or the profile form over it
 * through m_overlays. Changes to the member's data come back to the panel's setData, whichever
 * path reported them. m_master and m_profileChange stay set after their page closes, so a non-null
 * pointer here does not mean the page is open.
 */
#include "app/view/mypage/MyPageViewCompDesktop.h"

#include "app/consts/ZelCMD.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/mypage/McardPageDesktop.h"
#include "app/view/mypage/MyPageDesktop.h"
#include "app/view/mypage/ProfileChange.h"

namespace zel {

MyPageViewCompDesktop::MyPageViewCompDesktop() = default;
MyPageViewCompDesktop::~MyPageViewCompDesktop() = default;

void MyPageViewCompDesktop::makeMain() {
    if (isDisposed()) return;
    if (m_main) m_main->dispose();
    m_main = std::make_shared<MyPageDesktop>();
    // Index 0 puts a rebuilt panel beneath an overlay or popup that is already showing.
    addChildAt(m_main, 0);
    m_main->setData();
}

void MyPageViewCompDesktop::refreshInfo() {
    if (m_main) m_main->setData();
}

void MyPageViewCompDesktop::goPrev() {
    if (isDisposed()) return;
    // Handling START_FRONT may release this component, so the local reference keeps it alive until
    // send returns.
    const auto self = sharedAs<MyPageViewCompDesktop>();
    send(ZelCMD::START_FRONT);
}

void MyPageViewCompDesktop::makeMasterList(const Rows& rows) {
    if (isDisposed()) return;
    m_master = std::make_shared<McardPageDesktop>();
    m_overlays.show(m_master, popup().get());
    m_master->setList(rows);
}

void MyPageViewCompDesktop::setMasterView(const Rows& rows) {
    // Rows that arrive before a list has been opened are dropped.
    if (m_master) m_master->setView(rows);
}

void MyPageViewCompDesktop::makeChangenNick() {
    if (isDisposed()) return;
    m_profileChange = std::make_shared<ProfileChange>();
    m_profileChange->addEventListener(ProfileChange::EVENT_CLOSE_PROFILE, this, &MyPageViewCompDesktop::onProfileClosed);
    m_overlays.show(m_profileChange, popup().get());
}

void MyPageViewCompDesktop::onProfileClosed() {
    if (m_main) m_main->setData();
}

void MyPageViewCompDesktop::changeNickOk() {
    // The panel takes the new nickname before the form over it goes.
    if (m_main) m_main->setData();
    if (m_profileChange) m_profileChange->dispose();
}

void MyPageViewCompDesktop::requestData(const MyPageRequestData& record) {
    if (m_main) m_main->setData();
    MyPage::requestData(record);
}

// A closed list or form keeps its place here and ignores the wheel.
void MyPageViewCompDesktop::changeScroll(int delta) {
    if (m_master) m_master->scrollEH(delta);
    if (m_profileChange) m_profileChange->scrollEH(delta);
}

void MyPageViewCompDesktop::dispose() {
    if (isDisposed()) return;
    // The listener goes first, so a close event during the teardown below cannot reach
    // onProfileClosed and refill the panel.
    if (m_profileChange)
        m_profileChange->removeEventListener(ProfileChange::EVENT_CLOSE_PROFILE, this, &MyPageViewCompDesktop::onProfileClosed);
    m_overlays.clear();
    if (m_master) m_master->dispose();
    if (m_profileChange) m_profileChange->dispose();
    if (m_main) m_main->dispose();
    MyPage::dispose();
}

} // namespace zel
