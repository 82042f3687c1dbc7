#include "app/control/StartRankCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/RankView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/ScreenTable.h"
#include "app/model/RankProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/InfoRequestData.h"
#include "app/view/rank/RankMediator.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void StartRankCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("StartRankCommand"));
    const auto* given = notification.bodyAs<InfoRequestData>();
    if (given) korvane7::Log::send(QStringLiteral("\t-") + QString::number(given->type));
    sendNotification(ZelCMD::REMOVE_MVC, ContentsType::RANK);
    mvc::Facade& hub = facade();
    // The teardown spares this screen: one already up (a menu opens it again) goes first, so that a
    // second view never stands behind the new one.
    if (hub.hasMediator(RankMediator::NAME)) {
        sendNotification(RankView::DISPOSE);
        hub.removeMediator(RankMediator::NAME);
        if (hub.hasProxy(RankProxy::NAME)) hub.removeProxy(RankProxy::NAME);
    }
    ScreenTable::build(ContentsType::RANK, hub);
    if (!ZelCtrl::gi().isMobile) sendNotification(BaseView::MAKE_LEFT_MENU, ContentsType::RANK);
    sendNotification(ZelCMD::RANK_REQUEST, given ? *given : InfoRequestData(InfoRequestData::RANK_TODAY_ALL));
}

} // namespace zel
