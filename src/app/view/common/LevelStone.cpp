/*
 * Clamps the step to at least 1 and opens that frame.
 */
#include "app/view/common/LevelStone.h"

#include "app/view/kit/SymbolClipView.h"

namespace zel {

LevelStone::LevelStone(uint step) : SymbolClipView(QStringLiteral("LevelStone"), int(std::max(1u, step))) {
    setStep(step);
}

} // namespace zel
