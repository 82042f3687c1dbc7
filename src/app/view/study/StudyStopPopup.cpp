#include "app/view/study/StudyStopPopup.h"

#include "app/consts/StudyView.h"

namespace zel {

StudyStopPopup::StudyStopPopup() : StudyStepView(QStringLiteral("StudyStopPopup")) {
    setVisible(false);
    // Owned by the screen: once it is off the study view the event it sends reaches nobody.
    m_standWave = rt::TimerHandle::timeout(STAND_WAVE_MS, [this] { report(StudyView::EVENT_GO_STAND_WAVE); }, this);
}

} // namespace zel
