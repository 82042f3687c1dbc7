/*
 * Fills itself from the symbol library; dispose empties it before taking it off its parent.
 */
#include "app/view/common/character/TestCha.h"

#include "runtime/display/SymbolLibrary.h"

namespace zel {

TestCha::TestCha() {
    setName(QStringLiteral("TestCha"));
    rt::SymbolLibrary::instance().populate(*this, QStringLiteral("TestCha"));
}

void TestCha::dispose() {
    removeChildren();
    removeFromParent();
}

} // namespace zel
