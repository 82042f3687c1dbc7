#include "app/Zel.h"

#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/ZelCMD.h"
#include "app/control/InitCommand.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/system/Log.h"
#include "runtime/display/Stage.h"

namespace zel {

void Zel::startApplication(const QString& className, bool isMobile) {
    korvane7::Log::send(className);
    if (rt::Stage* s = stage()) s->setScaleMode(rt::Stage::ScaleMode::ExactFit);

    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.appWid = rt::Stage::DEFAULT_WIDTH;
    ctrl.appHei = rt::Stage::DEFAULT_HEIGHT;
    ctrl.isMobile = isMobile;
    korvane7::Log::setDesktopConsole(!isMobile);
    korvane7::DataSubway::setOverlayNotifications(BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING);

    ZelFacade& facade = ZelFacade::gi();
    facade.registerCommand<InitCommand>(ZelCMD::INIT);
    facade.sendNotification(ZelCMD::INIT, sharedAs<Zel>());
}

void Zel::dispose() {
    ZelFacade& facade = ZelFacade::gi();
    facade.sendNotification(ZelCMD::REMOVE_MVC, ContentsType::NONE);
    facade.removeMediator(QStringLiteral("BaseMediator"));
}

} // namespace zel
