#pragma once

#include "app/view/study/StudyStepView.h"
#include "korvane7/viewControl/BtnMotionBundle.h"
#include "runtime/core/TimerHandle.h"

namespace zel {

// The end of a long-term study: long-term study is no longer offered, and the main menu or the
// library follows 10 ms after a press (the first press only).
class StudyStopPopupLong : public StudyStepView {
public:
    static constexpr int LEAVE_MS = 10;
    StudyStopPopupLong();
    void dispose() override;

private:
    void onClick(const rt::EventDispatcher* pressed) override;

    std::shared_ptr<rt::DisplayObject> m_mainBtn, m_libraryBtn;
    korvane7::BtnMotionBundle m_motions;
    rt::TimerHandle m_leave;
};

} // namespace zel
