/*
 * Starts a wave: stops first if a phone number is needed, then has the current flow fill ZelCtrl's
 * deckWave, at once for a review wave and from a timer for a study wave. Both paths finish in
 * afterCollect(), which reads the collect flag and the deck and so has to run after the
 * collection.
 */
#include "app/control/StudyNextWaveCommand.h"

#include "app/ZelConst.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/StudyView.h"
#include "app/model/StudyProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/Flow.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"
#include "runtime/core/Clock.h"

namespace zel {

namespace {

constexpr int COLLECT_DELAY_MS = 1010;

bool isBlankPhone(const QString& number) {
    return number.isEmpty() || number == QStringLiteral("00000000000") || number == QStringLiteral("010--") ||
           number == QStringLiteral("--");
}

// After an empty default wave with nothing to save, a collection that boards no card again ends
// the study: the member would otherwise meet empty waves without end.
void afterCollect(StudyProxy& proxy) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    if (!ctrl.isFlowCollectOk) return;
    // StudySaveWaveCommand raises isAfterEmptyWave when there was nothing to save. One boarded
    // card clears it here; a second empty result in a default study ends the study instead.
    if (!ctrl.deckWave->isEmpty()) {
        proxy.isAfterEmptyWave = false;
    } else if (proxy.isAfterEmptyWave && ctrl.studyType == ZelCtrl::STUDY_TYPE_DEFAULT) {
        korvane7::Log::send(QStringLiteral("no card to study after an empty wave: the study ends"));
        proxy.isAfterEmptyWave = false;
        mvc::Facade::instance().sendNotification(StudyView::MAKE_STUDY_FINISH);
    }
}

} // namespace

void StudyNextWaveCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("StudyNextWaveCommand"));
    ZelCtrl& ctrl = ZelCtrl::gi();
    // Cleared before collecting, so that afterCollect() cannot take the success of an earlier wave
    // for this one's.
    ctrl.isFlowCollectOk = false;
    ctrl.isSoundLoadComplete = false;

    // Both numbers must be blank and the amount must have reached the threshold; one filled number
    // lets the study go on.
    if (isBlankPhone(ctrl.mobile) && isBlankPhone(ctrl.mobileP) && ctrl.totalAmt >= ZelConst::gi().ADD_HP_POINT) {
        sendNotification(BaseView::POPUP_OPEN,
                         PopupData(PopupData::GO_MAIN, PopupMsg::gi().getMsg(PopupMsg::PLZ_HP_CONTINUE)));
        return;
    }
    const auto proxy = facade().retrieveProxyAs<StudyProxy>(StudyProxy::NAME);
    const std::shared_ptr<Flow> flow = ctrl.flow;
    if (!flow || !proxy) {
        korvane7::Log::send(QStringLiteral("StudyNextWaveCommand: no flow or study proxy"));
        return;
    }

    if (ctrl.isReviewWave()) {
        flow->collectReviewCards();
        afterCollect(*proxy);
        sendNotification(StudyView::MAKE_WAVE_READY);
        return;
    }
    sendNotification(StudyView::MAKE_WAVE_READY);
    // The flow of now collects, unless this study has been left (or started anew) meanwhile.
    const std::weak_ptr<StudyProxy> study = proxy;
    // The timer holds the flow strongly, so it survives a replacement of ctrl.flow during the
    // wait, but the proxy only weakly.
    rt::Clock::instance().setTimeout(ctrl.isLastWord ? 0 : COLLECT_DELAY_MS, [study, flow] {
        const auto proxy = study.lock();
        // A proxy may still be alive yet no longer be the registered one, hence the comparison
        // after the lock.
        if (!proxy || mvc::Facade::instance().retrieveProxy(StudyProxy::NAME) != proxy) return;
        flow->collrectStudyCards();
        afterCollect(*proxy);
    });
}

} // namespace zel
