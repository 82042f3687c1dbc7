/*
 * Leads the member through three depths by sliding the whole component sideways. Each make method
 * replaces the page of its own kind, puts it in its column and calls goDepth, which shuts out taps
 * and starts the slider. onArrive lets taps in again and disposes the pages deeper than the one
 * reached. m_depth holds the target from the moment a slide starts, and goPrev, onArrive and the
 * popup's placing all go by it.
 */
#include "app/view/mypage/MyPageViewCompMobile.h"

#include "app/consts/ZelCMD.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/mypage/AvatarPage.h"
#include "app/view/mypage/ChangeChaMobile.h"
#include "app/view/mypage/MasterCardPage.h"
#include "app/view/mypage/MemberOut.h"
#include "app/view/mypage/MyInfoMobile.h"
#include "app/view/mypage/MyPageMobile.h"
#include "app/consts/MyPagePopupCode.h"
#include "app/view/mypage/NickChange.h"
#include "app/view/mypage/Notice.h"
#include "app/view/mypage/Profile.h"
#include "app/view/mypage/PwChange.h"
#include "korvane7/viewControl/Slider.h"
#include "runtime/core/Event.h"

namespace zel {

MyPageViewCompMobile::MyPageViewCompMobile() = default;
MyPageViewCompMobile::~MyPageViewCompMobile() {
    // Covers a component destroyed without a call to dispose.
    if (m_slider) m_slider->dispose();
}

bool MyPageViewCompMobile::isSliding() const { return m_slider && m_slider->isMoving(); }

void MyPageViewCompMobile::goDepth(uint depth) {
    if (isDisposed()) return;
    // Taps return only in onArrive, so each move must end in COMPLETE, even the goDepth(1) with
    // which makeMain starts.
    setMouseEnabled(false);
    setMouseChildren(false);
    m_depth = depth;
    if (!m_slider) {
        // The slider needs a shared pointer to this component, which the constructor cannot supply
        // yet, so it is made at the first move and reused.
        m_slider = std::make_shared<korvane7::Slider>(sharedAs<rt::DisplayObject>(), QStringLiteral("x"));
        m_slider->addEventListener(rt::Event::COMPLETE, this, &MyPageViewCompMobile::onArrive);
    }
    // Depth 3 slides to -(3 - 1) * 750 = -1500, and depths 0 and 1 to 0. The cast to double comes
    // before the subtraction, so the unsigned depth cannot wrap.
    m_slider->move(depth <= 1 ? 0.0 : -(double(depth) - 1) * COLUMN);
}

void MyPageViewCompMobile::onArrive() {
    if (isDisposed()) return;
    setMouseEnabled(true);
    setMouseChildren(true);
    // The pages the member has left go now that they are out of view; the panel shows what they changed.
    if (m_depth == 1) {
        disposeDepth3();
        disposeDepth2();
        if (m_main) m_main->setData();
    } else if (m_depth == 2) {
        // The depth 2 pages stay, since one of them is now in view. Arriving at depth 3 disposes
        // nothing, which keeps the page to go back to.
        disposeDepth3();
    }
}

void MyPageViewCompMobile::disposeDepth2() {
    // Each pointer is reset after its dispose, because methods such as setMasterView and
    // changeNickOk take a non-null pointer to mean a living page.
    if (m_notice) m_notice->dispose();
    m_notice.reset();
    if (m_masterList) m_masterList->dispose();
    m_masterList.reset();
    if (m_myInfo) m_myInfo->dispose();
    m_myInfo.reset();
    if (m_profile) m_profile->dispose();
    m_profile.reset();
    if (m_changeCha) m_changeCha->dispose();
    m_changeCha.reset();
}

void MyPageViewCompMobile::disposeDepth3() {
    if (m_nickChange) m_nickChange->dispose();
    m_nickChange.reset();
    if (m_pwChange) m_pwChange->dispose();
    m_pwChange.reset();
    if (m_memberOut) m_memberOut->dispose();
    m_memberOut.reset();
}

void MyPageViewCompMobile::addPage(const std::shared_ptr<korvane7::Section>& page, uint depth) {
    // Depth 3 stands at x 1500, which the component's slide to -1500 brings into view.
    page->setX((double(depth) - 1) * COLUMN);
    // Under an open popup.
    if (popup() && popup()->parent() == this) addChildAt(page, getChildIndex(popup().get()));
    else addChild(page);
}

void MyPageViewCompMobile::makeMain() {
    if (isDisposed()) return;
    if (m_main) m_main->dispose();
    m_main = std::make_shared<MyPageMobile>();
    addPage(m_main, 1);
    m_main->setData();
    goDepth(1);
}

void MyPageViewCompMobile::makeNotice(const Rows& rows) {
    if (isDisposed()) return;
    if (m_notice) m_notice->dispose();
    m_notice = std::make_shared<Notice>(false);
    addPage(m_notice, 2);
    m_notice->setData(rows);
    goDepth(2);
}

void MyPageViewCompMobile::makeMasterList(const Rows& rows) {
    if (isDisposed()) return;
    if (m_masterList) m_masterList->dispose();
    m_masterList = std::make_shared<MasterCardPage>();
    addPage(m_masterList, 2);
    m_masterList->setList(rows);
    goDepth(2);
}

void MyPageViewCompMobile::makeProfile() {
    if (isDisposed()) return;
    if (m_myInfo) m_myInfo->dispose();
    m_myInfo = std::make_shared<MyInfoMobile>();
    addPage(m_myInfo, 2);
    goDepth(2);
}

void MyPageViewCompMobile::makeProfilePage() {
    if (isDisposed()) return;
    if (m_profile) m_profile->dispose();
    m_profile = std::make_shared<Profile>();
    addPage(m_profile, 2);
    goDepth(2);
}

void MyPageViewCompMobile::makeChangeCha() {
    if (isDisposed()) return;
    if (m_changeCha) m_changeCha->dispose();
    m_changeCha = std::make_shared<ChangeChaMobile>();
    addPage(m_changeCha, 2);
    goDepth(2);
}

void MyPageViewCompMobile::makeChangenNick() {
    if (isDisposed()) return;
    if (m_nickChange) m_nickChange->dispose();
    m_nickChange = std::make_shared<NickChange>();
    addPage(m_nickChange, 3);
    goDepth(3);
}

void MyPageViewCompMobile::makeChangePw() {
    if (isDisposed()) return;
    if (m_pwChange) m_pwChange->dispose();
    m_pwChange = std::make_shared<PwChange>();
    addPage(m_pwChange, 3);
    goDepth(3);
}

void MyPageViewCompMobile::makeMemberOut() {
    if (isDisposed()) return;
    if (m_memberOut) m_memberOut->dispose();
    m_memberOut = std::make_shared<MemberOut>();
    addPage(m_memberOut, 3);
    goDepth(3);
}

void MyPageViewCompMobile::goPrev() {
    if (isDisposed()) return;
    // Back with a popup open answers it, as its OK does.
    if (popup()) {
        answerPopup();
        return;
    }
    // m_depth is 0 until the first goDepth, and without a main panel there is nothing to slide
    // back to. The test also keeps m_depth - 1 below from wrapping.
    if (m_depth <= 1 || !m_main) {
        const auto self = sharedAs<MyPageViewCompMobile>();
        send(ZelCMD::START_FRONT);
        return;
    }
    // A second back during a slide from 3 to 2 already finds 2 here and heads for 1, where
    // onArrive clears both deeper levels.
    goDepth(m_depth - 1);
}

void MyPageViewCompMobile::requestData(const MyPageRequestData& record) {
    if (m_main) m_main->setData();
    MyPage::requestData(record);
}

void MyPageViewCompMobile::refreshInfo() {
    if (m_main) m_main->setData();
    if (m_myInfo) m_myInfo->bindData();
}

void MyPageViewCompMobile::changeNickOk() {
    if (m_main) {
        m_main->setData();
        m_main->finishNickChange();
    }
    if (m_profile) m_profile->refresh();
    // finish reports EVENT_GO_PREV, whose dispatch may change the pages, so it runs after the
    // panel and the profile have been refreshed.
    if (m_nickChange) m_nickChange->finish();
}

void MyPageViewCompMobile::setMasterView(const Rows& rows) {
    if (m_masterList) m_masterList->setView(rows);
}

void MyPageViewCompMobile::placePopup(CommonPopup& popup) {
    // The popup is a child of the sliding component, so it needs the column's offset: at depth 2
    // it goes to 750. Depth 0 counts as 1, which keeps x from going negative.
    popup.setX((double(std::max(1u, m_depth)) - 1) * COLUMN);
}

MyPageFieldPage* MyPageViewCompMobile::fieldPageFor(const QString& code) const {
    // A known code still gives null when its page is not open, so callers must be ready for null.
    if (MyPagePopupCode::isNickPageCode(code)) return m_nickChange.get();
    if (MyPagePopupCode::isPwPageCode(code)) return m_pwChange.get();
    if (MyPagePopupCode::isOutPageCode(code)) return m_memberOut.get();
    return nullptr;
}

void MyPageViewCompMobile::dispose() {
    if (isDisposed()) return;
    if (m_slider) {
        // With the listener gone, a slide still under way cannot call onArrive in the middle of
        // the teardown.
        m_slider->removeEventListener(rt::Event::COMPLETE, this, &MyPageViewCompMobile::onArrive);
        m_slider->dispose();
    }
    stopHearingPages();
    if (m_main) m_main->dispose();
    m_main.reset();
    disposeDepth3();
    disposeDepth2();
    MyPage::dispose();
}

} // namespace zel
