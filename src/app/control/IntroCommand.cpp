/*
 * Runs one intro step, chosen by the notification's name; any other name does nothing. The steps
 * do not call each other here, so each needs its own notification.
 */
#include "app/control/IntroCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/ZelCMD.h"
#include "app/model/DBProxy.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void IntroCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("IntroCommand"));
    const QString& name = notification.getName();
    if (name == ZelCMD::INTRO) {
        if (auto db = facade().retrieveProxyAs<DBProxy>(DBProxy::NAME)) db->initDB();
    } else if (name == ZelCMD::INTRO_SHOP) {
        // The check only adds a log line; INIT_ITEM is sent either way.
        if (!facade().hasCommand(ShopCMD::INIT_ITEM))
            korvane7::Log::send(QStringLiteral("intro: no item sync is registered, the intro waits for INIT_ITEM"));
        sendNotification(ShopCMD::INIT_ITEM);
    } else if (name == ZelCMD::INTRO_OK) {
        // INTRO_OFF goes before START_USER, so the intro is told to end before the login screen is
        // asked for.
        sendNotification(BaseView::INTRO_OFF);
        if (!facade().hasCommand(ZelCMD::START_USER))
            korvane7::Log::send(QStringLiteral("intro: no login screen is registered yet"));
        sendNotification(ZelCMD::START_USER);
    }
}

} // namespace zel
