#include "app/view/mypage/MyPage.h"

#include "app/ZelFacade.h"
#include "app/consts/MypageView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/MyPageRequestData.h"
#include "korvane7/event/CustomEvent.h"

namespace zel {

MyPage::MyPage() {
    setName(VIEW_NAME);
    addEventListener(MypageView::EVENT, this, &MyPage::onEvent);
    m_hearing = true;
}

void MyPage::send(const QString& name, std::any body) {
    ZelFacade::gi().sendNotification(name, std::move(body));
}

void MyPage::onEvent(rt::Event& event) {
    const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&event);
    const korvane7::CustomEventData* data = custom ? custom->eventData() : nullptr;
    if (!data || m_disposed) return;
    const QString& name = data->eventName;
    const QString value = data->dataAs<QString>() ? *data->dataAs<QString>() : QString();
    // What follows may tear the screen down inside the dispatch.
    const auto self = sharedAs<MyPage>();
    if (name == MypageView::EVENT_GO_PREV) goPrev();
    else if (name == MypageView::EVENT_GO_CHANGE_INFO) makeProfile();
    else if (name == MypageView::EVENT_GO_CHANGE_CHA) makeChangeCha();
    else if (name == MypageView::EVENT_GO_CHANGE_NICK) makeChangenNick();
    else if (name == MypageView::EVENT_GO_CHANGE_PW) makeChangePw();
    else if (name == MypageView::EVENT_GO_MEMBER_OUT) makeMemberOut();
    else if (name == MypageView::EVENT_GO_LOGIN) send(ZelCMD::START_USER);
    else if (name == MypageView::EVENT_GO_PROFILE) makeProfilePage();
    else if (name == MypageView::POPUP) {
        if (const auto* list = data->dataAs<QStringList>()) popupOn(*list);
    } else if (name == MypageView::REQUEST_NOTICE || name == MypageView::MASTER_CARD_VIEW ||
               name == MypageView::CHANGE_NICK || name == MypageView::CHANGE_PW || name == MypageView::CHANGE_CHA)
        requestData(MyPageRequestData::setCustomEvent(name, value));
    else if (name == MypageView::MASTER_CARD_LIST || name == MypageView::SIGN_OUT)
        send(ZelCMD::MYPAGE_REQUEST, MyPageRequestData::setCustomEvent(name));
}

void MyPage::requestData(const MyPageRequestData& record) { send(ZelCMD::MYPAGE_REQUEST, record); }

void MyPage::removeEvents() {
    if (!m_hearing) return;
    m_hearing = false;
    removeEventListener(MypageView::EVENT, this, &MyPage::onEvent);
}

void MyPage::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    removeEvents();
    removeChildren();
    korvane7::Section::dispose();
}

} // namespace zel
