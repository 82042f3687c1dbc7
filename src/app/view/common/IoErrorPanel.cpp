/*
 * Fills a sprite from the IoErrorPanel library symbol and, on dispose, empties it and takes it off
 * its parent.
 */
#include "app/view/common/IoErrorPanel.h"

#include "runtime/display/SymbolLibrary.h"

namespace zel {

IoErrorPanel::IoErrorPanel() {
    setName(QStringLiteral("IoErrorPanel"));
    rt::SymbolLibrary::instance().populate(*this, QStringLiteral("IoErrorPanel"));
}

void IoErrorPanel::dispose() {
    removeChildren();
    removeFromParent();
}

} // namespace zel
