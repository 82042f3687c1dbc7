#include "app/control/StartStudyCommand.h"

#include "app/ZelCtrl.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/ZelCMD.h"
#include "app/control/RemoveMvcCommand.h"
#include "app/control/StudyCheckAnswerCommand.h"
#include "app/control/StudyDataLoadFinCommand.h"
#include "app/control/StudyDefaultCommand.h"
#include "app/control/StudyKeepPointCommand.h"
#include "app/control/StudyLongCommand.h"
#include "app/control/StudyNextCardCommand.h"
#include "app/control/StudyNextWaveCommand.h"
#include "app/control/StudySaveWaveCommand.h"
#include "app/control/StudyStandWaveCommand.h"
#include "app/model/StudyProxy.h"
#include "app/model/flow/FlowServices.h"
#include "app/model/module/AppLogSender.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/StudyRequestData.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

namespace {

StartStudyCommand::ScreenFactory& screenFactory() {
    static StartStudyCommand::ScreenFactory factory;
    return factory;
}

// The flows reach the word sounds and the error board through these.
void installStudyServices() {
    static const std::shared_ptr<FlowErrorReporter> reporter(&AppLogSender::gi(), [](FlowErrorReporter*) {});
    FlowServices::setSoundLoader(WaveSounds::shared());
    FlowServices::setErrorReporter(reporter);
    RemoveMvcCommand::studyProxyDispose() = [](mvc::Proxy& proxy) {
        if (auto* study = dynamic_cast<StudyProxy*>(&proxy)) study->dispose();
    };
}

} // namespace

void StartStudyCommand::setScreenFactory(ScreenFactory factory) { screenFactory() = std::move(factory); }

void StartStudyCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("StartStudyCommand"));
    ZelCtrl& ctrl = ZelCtrl::gi();
    mvc::Facade& hub = facade();
    installStudyServices();

    sendNotification(ZelCMD::REMOVE_MVC, ContentsType::SAME);
    sendNotification(BaseView::CHECK_STUDYING_ON);

    hub.registerCommand<StudyDefaultCommand>(ZelCMD::STUDY_DEFAULT);
    hub.registerCommand<StudyLongCommand>(ZelCMD::STUDY_LONG);
    hub.registerCommand<StudyDataLoadFinCommand>(ZelCMD::STUDY_DATALOAD_FIN);
    hub.registerCommand<StudyStandWaveCommand>(ZelCMD::STUDY_STAND_WAVE);
    hub.registerCommand<StudyNextWaveCommand>(ZelCMD::STUDY_NEXT_WAVE);
    hub.registerCommand<StudyNextCardCommand>(ZelCMD::STUDY_NEXT_CARD);
    hub.registerCommand<StudyCheckAnswerCommand>(ZelCMD::STUDY_CHECK_ANSWER);
    hub.registerCommand<StudySaveWaveCommand>(ZelCMD::STUDY_SAVE_WAVE);
    hub.registerCommand<StudyKeepPointCommand>(ZelCMD::STUDY_KEEP_POINT);

    // The screen first: building it puts the study view into the shell.
    if (screenFactory()) {
        if (auto screen = screenFactory()()) hub.registerMediator(screen);
    } else {
        korvane7::Log::send(QStringLiteral("StartStudyCommand: no study screen to show"));
    }
    hub.registerProxy(std::make_shared<StudyProxy>());

    sendNotification(BaseView::MAKE_LOADING);
    if (!ctrl.isMobile) sendNotification(BaseView::REMOVE_LEFT_MENU);
    ctrl.isLastWord = false;
    ctrl.isFirstWave = true;
    WaveSounds::gi().init();
    sendNotification(BaseView::MENU_ON);

    const StudyRequestData request = notification.bodyOr<StudyRequestData>({});
    if (request.type == StudyRequestData::DEFAULT_STUDY)
        sendNotification(ZelCMD::STUDY_DEFAULT, request.lessonCode);
    else if (request.type == StudyRequestData::MASTER_STUDY)
        sendNotification(ZelCMD::STUDY_LONG);
}

} // namespace zel
