#include "app/control/StudySaveWaveCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/NextStep.h"
#include "app/model/StudyProxy.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void StudySaveWaveCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("StudySaveWaveCommand"));
    ZelCtrl::gi().isFirstWave = false;
    const auto proxy = facade().retrieveProxyAs<StudyProxy>(StudyProxy::NAME);
    if (!proxy) {
        korvane7::Log::send(QStringLiteral("StudySaveWaveCommand: no study proxy"));
        return;
    }
    if (proxy->saveLength() == 0) {
        // Nothing to save: the study goes on, and ends if the next collection is empty too.
        proxy->isAfterEmptyWave = true;
        sendNotification(ZelCMD::STUDY_STAND_WAVE);
        return;
    }
    sendNotification(BaseView::MAKE_LOADING);
    proxy->sendUp(NextStep::STAND_WAVE);
}

} // namespace zel
