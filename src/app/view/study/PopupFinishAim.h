#pragma once

#include "app/view/study/StudyStepView.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

namespace zel {

class SoundEffect;

// The aim reached: applause, then either a further aim (the aim chooser in its place) or the main menu.
class PopupFinishAim : public StudyStepView {
public:
    PopupFinishAim();
    ~PopupFinishAim() override;
    void dispose() override;

    const std::shared_ptr<SoundEffect>& claps() const { return m_claps; }

private:
    void onClick(const rt::EventDispatcher* pressed) override;

    std::shared_ptr<rt::DisplayObject> m_goMainBtn;
    std::shared_ptr<rt::DisplayObject> m_continueBtn;
    std::shared_ptr<SoundEffect> m_claps;
    korvane7::BtnMotionBundle m_motions;
};

} // namespace zel
