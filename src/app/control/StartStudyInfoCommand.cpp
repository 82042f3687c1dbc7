#include "app/control/StartStudyInfoCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/InfoView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/ScreenTable.h"
#include "app/model/StudyInfoProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/InfoRequestData.h"
#include "app/view/info/StudyInfoMediator.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void StartStudyInfoCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("StartStudyInfoCommand"));
    sendNotification(ZelCMD::REMOVE_MVC, ContentsType::STUDYINFO);
    mvc::Facade& hub = facade();
    // The teardown spares this screen: one already up (the desktop menu opens it again) goes first,
    // so that a second view never stands behind the new one.
    if (hub.hasMediator(StudyInfoMediator::NAME)) {
        sendNotification(InfoView::DISPOSE);
        hub.removeMediator(StudyInfoMediator::NAME);
        if (hub.hasProxy(StudyInfoProxy::NAME)) hub.removeProxy(StudyInfoProxy::NAME);
    }
    ScreenTable::build(ContentsType::STUDYINFO, hub);
    const auto* given = notification.bodyAs<InfoRequestData>();
    const InfoRequestData request = given ? *given : InfoRequestData(InfoRequestData::STUDY);
    sendNotification(ZelCMD::STUDYINFO_REQUEST, request);
    if (!ZelCtrl::gi().isMobile)
        sendNotification(BaseView::MAKE_LEFT_MENU,
                         request.type == InfoRequestData::STUDY ? ContentsType::STUDYINFO : ContentsType::INFO_RANK);
}

} // namespace zel
