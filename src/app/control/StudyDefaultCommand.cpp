/*
 * Prepares ZelCtrl for the study of one lesson and then has StudyProxy load it. The study type,
 * flow and lesson are set after RESET, so the reset cannot undo them, and before the request, so
 * they are in place when the cards arrive.
 */
#include "app/control/StudyDefaultCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/StudyView.h"
#include "app/model/StudyProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowDuck.h"
#include "app/model/flow/FlowMaster.h"
#include "app/model/vo/LessonData.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void StudyDefaultCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("StudyDefaultCommand"));
    ZelCtrl& ctrl = ZelCtrl::gi();
    const QString lessonCode = notification.bodyOr<QString>(QString());

    // The reset clears isSL; a long-term study of one lesson was asked for by setting it before.
    const bool isSL = ctrl.isSL;
    sendNotification(StudyView::RESET);
    ctrl.isSL = isSL;

    // All three names must be set, so a study begun from the main menu, which empties them, adds
    // no entry. New entries go to the front, which keeps the latest lesson first.
    if (!ctrl.lastSelectCategory.isEmpty() && !ctrl.lastSelectBook.isEmpty() && !ctrl.lastSelectLesson.isEmpty()) {
        LessonData lesson;
        lesson.category = ctrl.lastSelectCategory;
        lesson.book = ctrl.lastSelectBook;
        lesson.name = ctrl.lastSelectLesson;
        lesson.idx = lessonCode;
        ctrl.lastLessonList.prepend(lesson);
    }

    if (ctrl.isSL) {
        ctrl.studyType = ZelCtrl::STUDY_TYPE_LONG;
        ctrl.flow = std::make_shared<FlowMaster>();
        sendNotification(BaseView::CHANGE_BG, BaseView::BG_LONG_STUDY);
    } else {
        ctrl.studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
        ctrl.flow = std::make_shared<FlowDuck>();
    }
    ctrl.lessonIdx = lessonCode;

    if (auto proxy = facade().retrieveProxyAs<StudyProxy>(StudyProxy::NAME)) proxy->requestDefaultStudy(lessonCode);
    else korvane7::Log::send(QStringLiteral("StudyDefaultCommand: no study proxy"));
}

} // namespace zel
