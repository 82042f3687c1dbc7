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

} // namespace zel
