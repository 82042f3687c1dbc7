/*
 * Passes a ranking request to RankProxy when its type lies from RANK_TODAY_ALL to RANK_WEEKLY_ME,
 * both included. A body of another type, a type outside that range or an absent proxy ends it
 * without a log line.
 */
#include "app/control/RequestRankCommand.h"

#include "app/model/RankProxy.h"
#include "app/model/vo/InfoRequestData.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void RequestRankCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("RequestRankCommand"));
    const auto* request = notification.bodyAs<InfoRequestData>();
    if (!request || request->type < InfoRequestData::RANK_TODAY_ALL || request->type > InfoRequestData::RANK_WEEKLY_ME) return;
    if (const auto proxy = facade().retrieveProxyAs<RankProxy>(RankProxy::NAME)) proxy->requestRanking(*request);
}

} // namespace zel
