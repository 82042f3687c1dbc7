#pragma once

#include "app/view/kit/ViewPartError.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <QString>
#include <memory>
#include <typeinfo>

namespace zel {

// How a view finds the parts of its symbol: instance names, "." walking into children
// ("perMc.perTf"). Usable on any container; SymbolView below wraps it.
class SymbolParts {
public:
    // The part at `path`, or null when a step of it is missing.
    static rt::DisplayObjectPtr find(const rt::DisplayObjectContainer& root, const QString& path);
    // Builds symbol `symbol` into `target` (loading the symbol files on first use); throws
    // ViewPartError when there is no such symbol.
    static void build(rt::DisplayObjectContainer& target, const QString& symbol);

    template <class T>
    static std::shared_ptr<T> require(const rt::DisplayObjectContainer& root, const QString& symbol,
                                      const QString& path) {
        const rt::DisplayObjectPtr found = find(root, path);
        if (!found) throw ViewPartError(missing(symbol, path, typeid(T)));
        auto typed = std::dynamic_pointer_cast<T>(found);
        if (!typed) throw ViewPartError(wrongKind(symbol, path, typeid(T), *found));
        return typed;
    }

    static QString missing(const QString& symbol, const QString& path, const std::type_info& expected);
    static QString wrongKind(const QString& symbol, const QString& path, const std::type_info& expected,
                             const rt::DisplayObject& found);
};

} // namespace zel
