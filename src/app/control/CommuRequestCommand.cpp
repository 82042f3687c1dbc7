/*
 * Checks the body and the community proxy, then passes the request to the proxy method for its
 * type. A missing body or proxy is logged and ends the command; the request is not kept for later.
 */
#include "app/control/CommuRequestCommand.h"

#include "app/model/CommunityProxy.h"
#include "app/model/vo/CommuRequestData.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void CommuRequestCommand::execute(const mvc::Notification& notification) {
    const auto* request = notification.bodyAs<CommuRequestData>();
    // This check has to come before the log line below, which already reads request->type.
    if (!request) {
        korvane7::Log::send(QStringLiteral("CommuRequestCommand: no request given"));
        return;
    }
    korvane7::Log::mvc(QStringLiteral("CommuRequestCommand ") + QString::number(request->type));
    const auto proxy = facade().retrieveProxyAs<CommunityProxy>(CommunityProxy::NAME);
    if (!proxy) {
        korvane7::Log::send(QStringLiteral("CommuRequestCommand: the community is not open"));
        return;
    }
    switch (request->type) {
    case CommuRequestData::LIST: proxy->requestList(*request); break;
    case CommuRequestData::VIEW_AND_REPLY: proxy->requestComment(*request); break;
    case CommuRequestData::INSERT: proxy->requestInsert(*request); break;
    case CommuRequestData::INSERT_REPLY: proxy->requestInsertReply(*request); break;
    case CommuRequestData::UPDATE: proxy->requestUpdate(*request); break;
    case CommuRequestData::UPDATE_REPLY: proxy->requestUpdateReply(*request); break;
    case CommuRequestData::DELETE: proxy->requestDelete(*request); break;
    // LIKE and LIKE_OFF share one method; the flag tells it which of the two was asked.
    case CommuRequestData::LIKE: proxy->requestLike(*request, true); break;
    case CommuRequestData::LIKE_OFF: proxy->requestLike(*request, false); break;
    case CommuRequestData::REPORT: proxy->requestReport(*request); break;
    case CommuRequestData::NEXT_LIST: {
        // The new request starts from the proxy's kept one, so the incoming body supplies only its
        // type. The page is raised in the local copy, for example from 2 to 3, before requestList
        // gets it.
        CommuRequestData next = proxy->requestData();
        next.increasePage();
        proxy->requestList(next, true);
        break;
    }
    default: break; // NONE, DELETE_REPLY
    }
}

} // namespace zel
