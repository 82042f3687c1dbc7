#pragma once

#include "app/view/kit/SymbolClipView.h"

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

} // namespace zel
