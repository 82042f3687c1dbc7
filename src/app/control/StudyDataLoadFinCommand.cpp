/*
 * Runs once loading is done and chooses how the study goes on: while isNeedSetAim is set it only
 * asks for the aim, and no wave is stood from here.
 */
#include "app/control/StudyDataLoadFinCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/system/Log.h"

namespace zel {

void StudyDataLoadFinCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("StudyDataLoadFinCommand"));
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.brefingDeck();
    sendNotification(BaseView::REMOVE_LOADING);
    if (ctrl.isNeedSetAim) sendNotification(StudyView::MAKE_SET_AIM);
    else sendNotification(ZelCMD::STUDY_STAND_WAVE);
}

} // namespace zel
