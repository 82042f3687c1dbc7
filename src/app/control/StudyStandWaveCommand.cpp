#include "app/control/StudyStandWaveCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/NextStep.h"
#include "app/model/SystemProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowDuck.h"
#include "app/model/flow/FlowMaster.h"
#include "app/model/flow/ImpossibleDstudy.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void StudyStandWaveCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("StudyStandWaveCommand"));
    ZelCtrl& ctrl = ZelCtrl::gi();

    // A new flow when the wave size changed; the long-term flow never sets collectMax and is
    // therefore made anew at every pass.
    if (!ctrl.flow || ctrl.flow->collectMax != static_cast<int>(ctrl.waveGap) * 2) {
        if (ctrl.isSL) ctrl.flow = std::make_shared<FlowMaster>();
        else ctrl.flow = std::make_shared<FlowDuck>();
    }
    Flow& flow = *ctrl.flow;
    const int reviewCount = flow.getLength(QStringLiteral("isReview"), true);
    const int pinnedCount = flow.getLength(QStringLiteral("isPin"), true);
    const int pinnedNowCount = flow.getLength(QStringLiteral("isSetTruePinNow"), true);
    ctrl.deckWave = std::make_shared<WordCardList>();

    sendNotification(BaseView::REMOVE_LOADING);

    if (ctrl.point >= ctrl.nextLevelPoint) { // false while the next level's point is unknown (NaN)
        ctrl.levelUp();
        if (auto system = facade().retrieveProxyAs<SystemProxy>(SystemProxy::NAME)) system->requestMain(NextStep::NONE);
        sendNotification(BaseView::MAKE_LEVEL_UP);
    }

    // The main study button follows the lesson's decks as the waves move its cards on.
    if (!ctrl.isSL) ImpossibleDstudy::follow(static_cast<uint>(reviewCount + pinnedCount));

    sendNotification(BaseView::CHANGE_BG, ctrl.isSL ? BaseView::BG_LONG_STUDY : BaseView::BG_DEFAULT);

    if (ctrl.deckN->isEmpty() && pinnedCount == 0 && reviewCount == 0 && ctrl.cntDeck1to8() == 0 && !ctrl.isSL) {
        sendNotification(StudyView::MAKE_STUDY_FINISH);
        return;
    }
    const bool lastWasStudy = !ctrl.isReviewWave();
    if (reviewCount == 0 && !(pinnedNowCount > 0 && lastWasStudy) && (ctrl.isNeedSetAim || ctrl.currentAim() <= 0)) {
        sendNotification(StudyView::MAKE_POPUP_AIM_FINISH);
        return;
    }

    // A review wave never follows a review wave; a long-term study reviews inside its waves.
    const bool review = (ctrl.cntFailWord > 0 || reviewCount > 0) && lastWasStudy && !ctrl.isSL;
    ctrl.waveType = review ? ZelCtrl::WAVE_REVIEW : ZelCtrl::WAVE_STUDY;
    ctrl.cntFailWord = 0;
    korvane7::Log::send(QStringLiteral("review : %1, pinned : %2, pinned now : %3, wave : %4")
                            .arg(reviewCount)
                            .arg(pinnedCount)
                            .arg(pinnedNowCount)
                            .arg(review ? QStringLiteral("review") : QStringLiteral("study")));
    sendNotification(ZelCMD::STUDY_NEXT_WAVE);
}

} // namespace zel
