#pragma once

#include "app/view/kit/SymbolView.h"

namespace zel {

// The desktop study screen's background: `bg` shows the study frame (1), the review frame (2) or the
// long-term frame (3); `skin01` and `skin02` show the member's skin, set once. It takes no pointer.
class StudyBackGroundDesktop : public SymbolView {
public:
    static constexpr int FRAME_STUDY = 1;
    static constexpr int FRAME_REVIEW = 2;
    static constexpr int FRAME_LONG = 3;

    StudyBackGroundDesktop();
    void study();
    void review();
    void longStudy(); // no screen asks for it
    int frame() const;

private:
    std::shared_ptr<rt::MovieClip> m_bg;
};

} // namespace zel
