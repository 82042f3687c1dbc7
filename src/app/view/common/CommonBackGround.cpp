/*
 * Fills a clip from its library symbol and holds it on frame 1; disposal stops, empties and
 * detaches it.
 */
#include "app/view/common/CommonBackGround.h"

#include "runtime/display/SymbolLibrary.h"

namespace zel {

CommonBackGround::CommonBackGround() {
    setName(QStringLiteral("CommonBackGround"));
    rt::SymbolLibrary::instance().populate(*this, QStringLiteral("CommonBackGround"));
    gotoAndStop(1);
}

void CommonBackGround::dispose() {
    stop();
    removeChildren();
    removeFromParent();
}

} // namespace zel
