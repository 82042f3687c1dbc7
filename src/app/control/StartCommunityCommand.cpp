/*
 * Switches to the community screen through notifications and registrations, keeping no state of
 * its own. The order matters: teardown first, then ScreenTable::build, and the first list request
 * only after that, because the command that answers COMMUNITY_REQUEST is registered by the build.
 */
#include "app/control/StartCommunityCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/ZelCMD.h"
#include "app/control/ScreenTable.h"
#include "app/model/CommunityProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/CommuRequestData.h"
#include "app/view/community/CommunityMediator.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void StartCommunityCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("StartCommunityCommand"));
    sendNotification(ZelCMD::REMOVE_MVC, ContentsType::COMMUNITY);
    mvc::Facade& hub = facade();
    // A community already up (started again from its own state) goes first, so no second view stands behind.
    if (hub.hasMediator(CommunityMediator::NAME)) {
        // DISPOSE has to go out while the mediator is still registered, since a removed mediator
        // no longer hears notifications.
        sendNotification(CommunityView::DISPOSE);
        hub.removeMediator(CommunityMediator::NAME);
        if (hub.hasProxy(CommunityProxy::NAME)) hub.removeProxy(CommunityProxy::NAME);
    }
    ScreenTable::build(ContentsType::COMMUNITY, hub);
    const bool isMobile = ZelCtrl::gi().isMobile;
    CommuRequestData first;
    // Page 1 is asked for with the row count of the form in use.
    first.requestList(1, isMobile ? CommunityView::LIST_LEN_MOBILE : CommunityView::LIST_LEN_DESKTOP);
    sendNotification(ZelCMD::COMMUNITY_REQUEST, first);
    if (!isMobile) sendNotification(BaseView::MAKE_LEFT_MENU, ContentsType::COMMUNITY);
}

} // namespace zel
