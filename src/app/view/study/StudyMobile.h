#pragma once

#include "app/view/study/Study.h"

#include <memory>

namespace zel {

class StudyBackGround;
class StudyTop;

// The phone form of the study view: the top bar on layer 1 and, from the first card on, the card
// area's background under the layers; the rest is the study view's own (Study).
class StudyMobile : public Study {
public:
    StudyMobile();

    const std::shared_ptr<StudyTop>& top() const { return m_top; }

protected:
    void buildFormParts() override;
    void clearFormParts() override;
    void beforeCard() override;

private:
    std::shared_ptr<StudyTop> m_top;
    std::shared_ptr<StudyBackGround> m_studyBg;
};

} // namespace zel
