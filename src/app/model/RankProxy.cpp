/*
 * Asks the service for one ranking and hands its rows to the screen. The request carries the
 * member and the two attributes the caller chose, and the reply's list goes out as a single
 * notification.
 */
#include "app/model/RankProxy.h"

#include "app/consts/RankView.h"
#include "app/consts/UrlList.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/ServiceRequest.h"
#include "app/model/vo/InfoRequestData.h"
#include "korvane7/system/Log.h"

namespace zel {

RankProxy::RankProxy() : mvc::Proxy(NAME) {
    korvane7::Log::mvc(NAME);
}

void RankProxy::requestRanking(const InfoRequestData& request) {
    korvane7::Log::func(QStringLiteral("requestRanking"));
    ServiceRequest(UrlList::STUDYINFO_RANKING)
        .set(QStringLiteral("MemIdx"), QString::number(ZelCtrl::gi().memIdx))
        .set(QStringLiteral("RankingType"), request.attribute1)
        .set(QStringLiteral("Focus"), request.attribute2)
        .dated()
        .send(*this, ReplyOwner::DroppedWhenGone, [](RankProxy& self, const ServiceReply& reply) {
            const korvane7::JsonReader list = reply[QStringLiteral("Ranking")];
            // An array without entries passes this test and goes out as an empty list; without an
            // array no notification is sent at all.
            if (!list.isArray()) {
                korvane7::Log::send(QStringLiteral("RankProxy: the ranking reply has no list"));
                return;
            }
            Rows rows;
            for (qsizetype i = 0; i < list.size(); ++i) rows.append(list.at(i));
            self.sendNotification(RankView::MAKE_RANKING, rows);
        });
}

} // namespace zel
