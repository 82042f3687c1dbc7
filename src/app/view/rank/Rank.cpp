/*
 * Turns the event names reported by the ranking pages into commands. The constructor registers one
 * route per name: the way back goes to goPrev, the others send RANK_REQUEST with the kind of list
 * wanted. The rows come back separately, through makeRankinfo.
 */
#include "app/view/rank/Rank.h"

#include "app/consts/RankView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/InfoRequestData.h"
#include "korvane7/system/Log.h"

#include <utility>

namespace zel {

Rank::Rank() : ScreenView(VIEW_NAME, RankView::EVENT) {
    route(RankView::EVENT_GO_PREV, [this] { goPrev(); });
    // The plain ranking event and the today event ask for the same list.
    const std::pair<QString, uint> requests[] = {
        {RankView::EVENT_GO_RANKING_TOTAL_TOP, InfoRequestData::RANK_TOTAL_ALL},
        {RankView::EVENT_GO_RANKING, InfoRequestData::RANK_TODAY_ALL},
        {RankView::EVENT_GO_RANKING_TODAY_TOP, InfoRequestData::RANK_TODAY_ALL},
        {RankView::EVENT_GO_RANKING_WEEKLY_TOP, InfoRequestData::RANK_WEEKLY_ALL},
        {RankView::EVENT_GO_RANKING_TOTAL_ME, InfoRequestData::RANK_TOTAL_ME},
        {RankView::EVENT_GO_RANKING_TODAY_ME, InfoRequestData::RANK_TODAY_ME},
        {RankView::EVENT_GO_RANKING_WEEKLY_ME, InfoRequestData::RANK_WEEKLY_ME},
    };
    // The lambda copies the kind, since the table is gone once the constructor returns.
    for (const auto& [event, kind] : requests)
        route(event, [kind] { send(ZelCMD::RANK_REQUEST, InfoRequestData(kind)); });
}

Rank::~Rank() = default;

void Rank::heard(const Event& event) { korvane7::Log::send(QStringLiteral("Event : ") + event.eventName); }

void Rank::goPrev() {
    if (!isDisposed()) send(ZelCMD::START_FRONT);
}

} // namespace zel
