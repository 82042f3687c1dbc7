/*
 * Deals the next card: takes it off the front of deckWave, makes it ctrl.cardData, where the
 * answer check later finds it, and asks for its view.
 */
#include "app/control/StudyNextCardCommand.h"

#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/system/Log.h"

namespace zel {

void StudyNextCardCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("StudyNextCardCommand"));
    ZelCtrl& ctrl = ZelCtrl::gi();
    WordCardList& wave = *ctrl.deckWave;
    // A null left in the wave is no card to deal.
    while (!wave.isEmpty() && !wave.first()) wave.removeFirst();
    if (wave.isEmpty()) {
        // With the wave used up, the default study goes to saving it, while other studies stand
        // the next wave directly.
        sendNotification(ctrl.studyType == ZelCtrl::STUDY_TYPE_DEFAULT ? ZelCMD::STUDY_SAVE_WAVE : ZelCMD::STUDY_STAND_WAVE);
        return;
    }
    ctrl.cardData = wave.takeFirst();
    ctrl.cardData->info2();
    ctrl.cardData->isRightMove = false;
    sendNotification(StudyView::MAKE_CARD);
}

} // namespace zel
