/*
 * Routes a my-page request to one of two proxies. The two kinds that read the member's data go to
 * SystemProxy, with a next step saying what follows; the remaining kinds go to MyPageProxy, which
 * has to be registered by then.
 */
#include "app/control/MyPageRequestCommand.h"

#include "app/model/MyPageProxy.h"
#include "app/model/NextStep.h"
#include "app/model/SystemProxy.h"
#include "app/model/vo/MyPageRequestData.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void MyPageRequestCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("MyPageRequestCommand"));
    const auto* record = notification.bodyAs<MyPageRequestData>();
    if (!record) {
        korvane7::Log::send(QStringLiteral("MyPageRequestCommand: no request given"));
        return;
    }
    const auto system = facade().retrieveProxyAs<SystemProxy>(SystemProxy::NAME);
    const auto proxy = facade().retrieveProxyAs<MyPageProxy>(MyPageProxy::NAME);
    // Handled before the MyPageProxy check, so the member's data can be read while my page is not
    // open. MAIN passes MYPAGE_MAIN as the next step and DATA_ONLY passes NONE; without a system
    // proxy the request ends silently.
    if (record->type == MyPageRequestData::DATA_ONLY || record->type == MyPageRequestData::MAIN) {
        if (system)
            system->requestMain(record->type == MyPageRequestData::MAIN ? NextStep::MYPAGE_MAIN : NextStep::NONE);
        return;
    }
    if (!proxy) {
        korvane7::Log::send(QStringLiteral("MyPageRequestCommand: my page is not open"));
        return;
    }
    // The three changes and the card view pass the whole record on; the other three requests are
    // called without it, so any further fields they carry are ignored.
    switch (record->type) {
    case MyPageRequestData::CHANGE_NICK: proxy->requestChangeNickname(*record); break;
    case MyPageRequestData::CHANGE_PW: proxy->requestChangePw(*record); break;
    case MyPageRequestData::CHANGE_CHA: proxy->requestChangeCha(*record); break;
    case MyPageRequestData::SIGN_OUT: proxy->requestOutMember(); break;
    case MyPageRequestData::MASTER_CARD_LIST: proxy->requestMasterList(); break;
    case MyPageRequestData::MASTER_CARD_VIEW: proxy->requestMasterView(*record); break;
    case MyPageRequestData::NOTICE: proxy->requestNotice(); break;
    default: break; // PROFILE and unknown kinds ask for nothing
    }
}

} // namespace zel
