#include "app/control/StartStudyCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/ZelCMD.h"
#include "app/control/NoteReader.h"
#include "app/control/ScreenTable.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowServices.h"
#include "app/model/module/AppLogSender.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/StudyRequestData.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

namespace {

// The flows reach the word sounds and the error board through these.
void installStudyServices() {
    static const std::shared_ptr<FlowErrorReporter> reporter(&AppLogSender::gi(), [](FlowErrorReporter*) {});
    FlowServices::setSoundLoader(WaveSounds::shared());
    FlowServices::setErrorReporter(reporter);
}

} // namespace

void StartStudyCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("StartStudyCommand"));
    ZelCtrl& ctrl = ZelCtrl::gi();
    installStudyServices();

    sendNotification(ZelCMD::REMOVE_MVC, ContentsType::SAME);
    sendNotification(BaseView::CHECK_STUDYING_ON);

    // The study's commands, its screen (building it puts the study view into the shell), then a new
    // StudyProxy: the study row of ScreenTable.
    ScreenTable::build(ContentsType::STUDY, facade());

    sendNotification(BaseView::MAKE_LOADING);
    if (!ctrl.isMobile) sendNotification(BaseView::REMOVE_LEFT_MENU);
    ctrl.isLastWord = false;
    ctrl.isFirstWave = true;
    WaveSounds::gi().init();
    sendNotification(BaseView::MENU_ON);

    const StudyRequestData request = NoteReader(notification).recordOr<StudyRequestData>({});
    if (request.type == StudyRequestData::DEFAULT_STUDY)
        sendNotification(ZelCMD::STUDY_DEFAULT, request.lessonCode);
    else if (request.type == StudyRequestData::MASTER_STUDY)
        sendNotification(ZelCMD::STUDY_LONG);
}

} // namespace zel
