#pragma once

#include "app/view/study/StudyStepView.h"
#include "korvane7/viewControl/BtnMotionBundle.h"
#include "runtime/core/TimerHandle.h"

namespace zel {

class SoundEffect;

// The lesson is done: applause, then the main menu or the library.
class StudyFinish : public StudyStepView {
public:
    StudyFinish();
    ~StudyFinish() override;
    void dispose() override;
    const std::shared_ptr<SoundEffect>& claps() const { return m_claps; }

private:
    void onClick(const rt::EventDispatcher* pressed) override;

    std::shared_ptr<rt::DisplayObject> m_mainBtn, m_libraryBtn;
    std::shared_ptr<SoundEffect> m_claps;
    korvane7::BtnMotionBundle m_motions;
};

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
