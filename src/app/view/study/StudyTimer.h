#pragma once

#include "app/view/vComponent/SymbolView.h"

namespace zel {

// The ring of the timed tests' badge: frame 1 is its rest, frames 2 to 61 one run of a second at
// 60 frames a second (the next number starts the next run); `to50` is the
// first half (from frame 1), `to100` and `holdHalf` the second (from frame 31), each drawn in the
// variant of the number shown.
class StudyTimerProgress : public SymbolClipView {
public:
    static constexpr int SECOND_HALF_FRAME = 31;

    StudyTimerProgress();
    void setType(int n);
    int cTime() const { return m_cTime; }

private:
    void onSecondHalf();
    int m_cTime = 0;
};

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
