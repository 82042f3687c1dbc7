#include "app/control/StartLibraryCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/LibraryView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/ScreenTable.h"
#include "app/model/LibraryProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/view/library/LibraryMediator.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void StartLibraryCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("StartLibraryCommand"));
    sendNotification(ZelCMD::REMOVE_MVC, ContentsType::LIBRARY);
    mvc::Facade& hub = facade();
    // The teardown spares this screen: a library already up (opened again from its own state) goes
    // first, so that a second view never stands behind the new one.
    if (hub.hasMediator(LibraryMediator::NAME)) {
        sendNotification(LibraryView::DISPOSE);
        hub.removeMediator(LibraryMediator::NAME);
        if (hub.hasProxy(LibraryProxy::NAME)) hub.removeProxy(LibraryProxy::NAME);
    }
    ScreenTable::build(ContentsType::LIBRARY, hub);
    sendNotification(LibraryView::MAKE_CATEGORY);
    if (!ZelCtrl::gi().isMobile) sendNotification(BaseView::MAKE_LEFT_MENU, ContentsType::LIBRARY);
}

} // namespace zel
