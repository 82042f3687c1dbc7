/*
 * Holds the background clip still, first on frame 1, and stops it before disposal.
 */
#include "app/view/shell/CommonBackGround.h"

#include "app/view/kit/SymbolClipView.h"

namespace zel {

CommonBackGround::CommonBackGround() : SymbolClipView(QStringLiteral("CommonBackGround")) {
    gotoAndStop(1);
}

void CommonBackGround::dispose() {
    stop();
    SymbolClipView::dispose();
}

} // namespace zel
