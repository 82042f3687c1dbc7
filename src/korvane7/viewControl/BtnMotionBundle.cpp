/*
 * Creates and arms one press motion per button, and keeps the motions so that they can be disarmed
 * together.
 */
#include "korvane7/viewControl/BtnMotionBundle.h"

namespace korvane7 {

void BtnMotionBundle::addBtns(Buttons& buttons) {
    m_bundle.clear();
    for (const auto& button : buttons) {
        auto motion = BtnMotion::make();
        motion->addBtn(button);
        m_bundle.append(motion);
    }
    buttons.clear();
}

void BtnMotionBundle::removeBtns() {
    // Moved out first, so the member is already empty while the motions let go of their buttons.
    const auto motions = std::move(m_bundle);
    m_bundle.clear();
    for (const auto& motion : motions)
        motion->removeBtn();
}

} // namespace korvane7
