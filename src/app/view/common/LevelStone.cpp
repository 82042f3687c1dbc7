#include "app/view/common/LevelStone.h"

namespace zel {

LevelStone::LevelStone() : SymbolClipView(QStringLiteral("LevelStone")) {
    gotoAndStop(1);
}

} // namespace zel
