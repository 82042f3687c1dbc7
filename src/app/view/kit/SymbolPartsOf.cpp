/*
 * Builds a symbol into the view and takes its children out again at the end.
 */
#include "app/view/kit/SymbolPartsOf.h"

#include <cxxabi.h>
#include <cstdlib>

namespace zel {

SymbolPartsOf::SymbolPartsOf(rt::DisplayObjectContainer& self, const QString& symbol) : m_self(self), m_symbol(symbol) {
    self.setName(symbol);
    SymbolParts::build(self, symbol);
}

void SymbolPartsOf::buildSymbol(const QString& symbol) {
    SymbolParts::build(m_self, symbol);
    // Set only after the build, so a throw keeps the former name.
    m_symbol = symbol;
}

void SymbolPartsOf::disposeParts() {
    markDisposed();
    m_self.removeChildren();
    m_self.removeFromParent();
}

} // namespace zel
