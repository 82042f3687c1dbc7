#pragma once

#include "app/view/kit/SymbolClipView.h"
#include "app/view/kit/SymbolView.h"

#include <algorithm>

namespace zel {

// One level stone: a frame clip whose frame is the level step (frame N is the stone of step N).
// Rows of stones are drawn by the level-up popup, the main menu, the community and the member cards.
class LevelStone : public SymbolClipView {
public:
    // Built at the stone of `step` (only that frame is made).
    explicit LevelStone(uint step = 1);
    // Shows the stone of a level step (clamped to the steps drawn).
    void setStep(uint step) { gotoAndStop(int(std::max(1u, step))); }
};

} // namespace zel
