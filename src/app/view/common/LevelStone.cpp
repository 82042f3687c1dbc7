#include "app/view/common/LevelStone.h"

#include "app/view/kit/SymbolClipView.h"

namespace zel {

LevelStone::LevelStone() : SymbolClipView(QStringLiteral("LevelStone")) {
    gotoAndStop(1);
}

} // namespace zel
