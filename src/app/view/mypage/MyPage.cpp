/*
 * Maps event names to virtual hooks or requests and runs a single popup whose stored code decides
 * what its OK does. The routes are set once in the constructor but call the hooks at event time,
 * so a subclass's overrides take effect. popupOn() stores the code, and answerPopup() reads it,
 * closes the popup and then acts on it.
 */
#include "app/view/mypage/MyPage.h"

#include "app/consts/MyPagePopupCode.h"
#include "app/consts/MypageView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/MenuControl.h"
#include "app/model/vo/MyPageRequestData.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/mypage/MyPageFieldPage.h"

namespace zel {

MyPage::MyPage() : ScreenView(VIEW_NAME, MypageView::EVENT) {
    route(MypageView::EVENT_GO_PREV, [this] { goPrev(); });
    route(MypageView::EVENT_GO_CHANGE_INFO, [this] { makeProfile(); });
    route(MypageView::EVENT_GO_CHANGE_CHA, [this] { makeChangeCha(); });
    route(MypageView::EVENT_GO_CHANGE_NICK, [this] { makeChangenNick(); });
    route(MypageView::EVENT_GO_CHANGE_PW, [this] { makeChangePw(); });
    route(MypageView::EVENT_GO_MEMBER_OUT, [this] { makeMemberOut(); });
    route(MypageView::EVENT_GO_LOGIN, [] { send(ZelCMD::START_USER); });
    route(MypageView::EVENT_GO_PROFILE, [this] { makeProfilePage(); });
    route(MypageView::POPUP, [this](const Event& e) {
        // A popup event whose data is not a string list is dropped.
        if (const auto* list = e.dataAs<QStringList>()) popupOn(*list);
    });
    // These requests carry the event's text along and go through the virtual requestData(), so a
    // subclass can step in.
    for (const QString& name : {MypageView::REQUEST_NOTICE, MypageView::MASTER_CARD_VIEW, MypageView::CHANGE_NICK,
                                MypageView::CHANGE_PW, MypageView::CHANGE_CHA})
        route(name, [this](const Event& e) { requestData(MyPageRequestData::setCustomEvent(e.eventName, textOf(e))); });
    // These carry a name only and are sent directly, past requestData().
    for (const QString& name : {MypageView::MASTER_CARD_LIST, MypageView::SIGN_OUT})
        route(name, [](const Event& e) { send(ZelCMD::MYPAGE_REQUEST, MyPageRequestData::setCustomEvent(e.eventName)); });
}

MyPage::~MyPage() = default;

void MyPage::requestData(const MyPageRequestData& record) { send(ZelCMD::MYPAGE_REQUEST, record); }

void MyPage::popupOn(const QStringList& list) {
    if (isDisposed()) return;
    // Has to come before the new code is stored, because closePopup() clears m_popupCode. A list
    // that is too short gives an empty code or text through value().
    closePopup();
    m_popupCode = list.value(0);
    auto popup = std::make_shared<CommonPopup>(list.value(1));
    popup->setName(QStringLiteral("myPagePopup"));
    placePopup(*popup);
    m_popup.show(popup, this, CommonPopup::EVENT_POPUP_OK, [this] { answerPopup(); });
}

void MyPage::answerPopup() {
    // Copied first, since closePopup() clears the member. The popup is closed before the code is
    // acted on, so one opened by the action is not closed by mistake.
    const QString code = m_popupCode;
    closePopup();
    // The action may tear the screen down, as a logout can; this keeps the object alive until the
    // method returns.
    const auto self = sharedAs<MyPage>();
    if (code == MyPagePopupCode::OUT_FINISH) MenuControl::gi().goLogout();
    // An institution's member is sent from the password and withdrawal pages to the my-info form.
    else if (code == MyPagePopupCode::PW_CHANGE || code == MyPagePopupCode::MEMBER_OUT) makeProfile();
    // The nickname, password and withdrawal pages take their own codes back when they are open;
    // the my-info form's codes only close the popup.
    else if (MyPageFieldPage* page = fieldPageFor(code)) page->finishClosePopup(code);
}

void MyPage::closePopup() {
    m_popupCode.clear();
    m_popup.close();
}

void MyPage::dispose() {
    if (isDisposed()) return;
    closePopup();
    ScreenView::dispose();
}

std::shared_ptr<CommonPopup> MyPage::popup() const { return m_popup.viewAs<CommonPopup>(); }

} // namespace zel
