#pragma once

#include "app/view/kit/SymbolView.h"
#include "app/view/study/StudyTimerProgress.h"

namespace zel {

// The count-down badge of the timed tests. It only displays: the tests own the clock, call
// setNumber once a second and play the tick. numMc frame n shows n seconds left, frame 20 time up.
class StudyTimer : public SymbolView {
public:
    static constexpr int TIME_UP_FRAME = 20;

    StudyTimer();
    void setNumber(int n);
    void stop();
    int currentTime() const { return m_currentTime; }

    const std::shared_ptr<rt::MovieClip>& numMc() const { return m_numMc; }
    const std::shared_ptr<StudyTimerProgress>& progressMc() const { return m_progressMc; }

private:
    std::shared_ptr<rt::MovieClip> m_numMc;
    std::shared_ptr<StudyTimerProgress> m_progressMc;
    int m_currentTime = 0;
};

} // namespace zel
