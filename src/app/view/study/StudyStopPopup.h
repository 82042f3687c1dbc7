#pragma once

#include "app/view/study/StudyStepView.h"
#include "runtime/core/TimerHandle.h"

namespace zel {

// A pause of the short-term study that never shows: 10 ms after it is built it asks the engine to
// plan the next wave. Its timer outlives a disposal harmlessly: off the study view, its event reaches
// no one.
class StudyStopPopup : public StudyStepView {
public:
    static constexpr int STAND_WAVE_MS = 10;
    StudyStopPopup();

private:
    rt::TimerHandle m_standWave;
};

} // namespace zel
