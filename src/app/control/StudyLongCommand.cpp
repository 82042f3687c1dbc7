/*
 * Sets up the long-term study of all lessons: RESET goes first, then the flow is put in place
 * before StudyProxy is asked for the cards. Unlike StudyDefaultCommand, it need not carry isSL
 * over the reset, as it sets the flag itself afterwards.
 */
#include "app/control/StudyLongCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/StudyView.h"
#include "app/model/StudyProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowMaster.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void StudyLongCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("StudyLongCommand"));
    ZelCtrl& ctrl = ZelCtrl::gi();
    auto flow = std::make_shared<FlowMaster>();
    sendNotification(StudyView::RESET);
    // The study type stays 0 from the reset: everything but the default study behaves alike.
    ctrl.isSL = true;
    ctrl.flow = flow;
    if (auto proxy = facade().retrieveProxyAs<StudyProxy>(StudyProxy::NAME)) proxy->requestLongStudy();
    else korvane7::Log::send(QStringLiteral("StudyLongCommand: no study proxy"));
    sendNotification(BaseView::CHANGE_BG, BaseView::BG_LONG_STUDY);
}

} // namespace zel
