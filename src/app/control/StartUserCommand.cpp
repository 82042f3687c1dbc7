#include "app/control/StartUserCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/ScreenTable.h"
#include "app/model/UserProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/view/user/UserMediator.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void StartUserCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("StartUserCommand"));
    sendNotification(ZelCMD::REMOVE_MVC, ContentsType::USER);
    mvc::Facade& hub = facade();
    // The teardown spares this screen; when it is already up (a logout from its own popup), its old
    // view goes first, so that a second one is never left on the stage behind the new one.
    if (hub.hasMediator(UserMediator::NAME)) {
        sendNotification(UserView::DISPOSE);
        hub.removeMediator(UserMediator::NAME);
        if (hub.hasProxy(UserProxy::NAME)) hub.removeProxy(UserProxy::NAME);
    }
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.resetCtrl();
    ctrl.fromWhere = QStringLiteral("User");
    ScreenTable::build(ContentsType::USER, hub);
    sendNotification(UserView::MAKE_USER_LOGIN);
    sendNotification(BaseView::MENU_OFF);
    if (!ctrl.isMobile) {
        sendNotification(BaseView::REMOVE_LEFT_MENU);
        sendNotification(BaseView::REMOVE_GNB_MENU);
    }
}

} // namespace zel
