#include "app/control/StartFrontCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/FrontView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/ScreenTable.h"
#include "app/model/ZelCtrl.h"
#include "app/view/front/FrontMediator.h"
#include "korvane7/system/Log.h"

namespace zel {

void StartFrontCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("StartFrontCommand"));
    sendNotification(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
    // Arriving from the main menu itself, the teardown spares it: the menu shown goes first, so one
    // menu stands on the screen layer (a second mediator of the name would not be registered).
    if (facade().hasMediator(FrontMediator::NAME)) {
        sendNotification(FrontView::DISPOSE);
        facade().removeMediator(FrontMediator::NAME);
    }
    sendNotification(BaseView::CHANGE_BG, BaseView::BG_DEFAULT);
    // The mediator puts its empty view up when it is made, so the panel below has a place.
    ScreenTable::build(ContentsType::FRONT, facade());
    sendNotification(FrontView::MAKE_FRONT_MENU);

    ZelCtrl& ctrl = ZelCtrl::gi();
    if (!ctrl.isMobile) {
        sendNotification(BaseView::REMOVE_LEFT_MENU);
        sendNotification(BaseView::MAKE_GNB_MENU);
    }
    // A study begun from here records no recent lesson: that needs all three set.
    ctrl.lastSelectCategory = QStringLiteral("");
    ctrl.lastSelectBook = QStringLiteral("");
    ctrl.lastSelectLesson = QStringLiteral("");
    if (ctrl.isGuest) ctrl.lessonIdx = QStringLiteral("");
    // The overlay is counted and never goes below zero: this closes what the way here left open.
    sendNotification(BaseView::REMOVE_LOADING);
    sendNotification(BaseView::REMOVE_LOADING);
}

} // namespace zel
