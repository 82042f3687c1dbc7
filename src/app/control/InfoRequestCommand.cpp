/*
 * Sends a statistics or ranking request to StudyInfoProxy and, when not on mobile, asks for the
 * left menu that belongs to it. A missing body or proxy is logged and stops the command before
 * either happens.
 */
#include "app/control/InfoRequestCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/model/StudyInfoProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/InfoRequestData.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void InfoRequestCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("InfoRequestCommand"));
    const auto* request = notification.bodyAs<InfoRequestData>();
    if (!request) {
        korvane7::Log::send(QStringLiteral("InfoRequestCommand: no request given"));
        return;
    }
    const auto proxy = facade().retrieveProxyAs<StudyInfoProxy>(StudyInfoProxy::NAME);
    if (!proxy) {
        korvane7::Log::send(QStringLiteral("InfoRequestCommand: the statistics are not open"));
        return;
    }
    const bool desktop = !ZelCtrl::gi().isMobile;
    switch (request->type) {
    case InfoRequestData::STUDY:
        proxy->requestLearnInfo();
        // The request goes out first, and the menu is asked for without looking at any result of
        // it.
        if (desktop) sendNotification(BaseView::MAKE_LEFT_MENU, ContentsType::STUDYINFO);
        break;
    // The four kinds share one call; the whole request is passed on so that requestRanking can
    // tell which of them it is.
    case InfoRequestData::RANK_TODAY_ALL:
    case InfoRequestData::RANK_WEEKLY_ALL:
    case InfoRequestData::RANK_TODAY_ME:
    case InfoRequestData::RANK_WEEKLY_ME:
        proxy->requestRanking(*request);
        if (desktop) sendNotification(BaseView::MAKE_LEFT_MENU, ContentsType::INFO_RANK);
        break;
    default:
        break; // the all-time lists are never asked for
    }
}

} // namespace zel
