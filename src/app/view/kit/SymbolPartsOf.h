#pragma once

#include "app/view/kit/DisposedFlag.h"
#include "app/view/kit/SymbolParts.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <QString>
#include <memory>
#include <typeinfo>

namespace zel {

// What SymbolView and SymbolClipView share: the symbol built into the view, part<T>() and
// optionalPart<T>() by instance name, disposeParts(), the common end of dispose(), and the view's
// disposed flag.
class SymbolPartsOf : public DisposedFlag {
public:
    const QString& symbolName() const { return m_symbol; }

protected:
    // Builds `symbol` into `self` (the view itself) and names it after the symbol.
    SymbolPartsOf(rt::DisplayObjectContainer& self, const QString& symbol);
    // A view that picks its symbol after it is made (a card template by its form): buildSymbol()
    // builds one into it, and part<T>() finds the parts of the symbol built last.
    explicit SymbolPartsOf(rt::DisplayObjectContainer& self) : m_self(self) {}
    void buildSymbol(const QString& symbol);

    template <class T = rt::DisplayObject>
    std::shared_ptr<T> part(const QString& path) const {
        return SymbolParts::require<T>(m_self, m_symbol, path);
    }
    // Null when absent; a part of another kind still fails.
    template <class T = rt::DisplayObject>
    std::shared_ptr<T> optionalPart(const QString& path) const {
        if (!SymbolParts::find(m_self, path)) return nullptr;
        return part<T>(path);
    }
    // The common end of dispose(): children out, off the parent, marked.
    void disposeParts();

private:
    rt::DisplayObjectContainer& m_self;
    QString m_symbol;
};

} // namespace zel
