#pragma once

#include "korvane7/viewComponent/Section.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

#include <QString>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace zel {

// A part the code asks for is missing from its symbol, or is of another kind. The message names the
// symbol, the part's path and what was expected, e.g.
//   symbol "CommonPopup": no part "okBtn" (a MovieClip expected)
// A renamed or dropped part in assets/symbols therefore fails where the view is built (in the
// tests and the gallery), never as a silent null further on.
class ViewPartError : public std::runtime_error {
public:
    explicit ViewPartError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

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

// The base of a view that stands on a named symbol of assets/symbols (rt::SymbolLibrary).
//
//     class CommonPopup : public SymbolView {
//     public:
//         CommonPopup() : SymbolView(QStringLiteral("CommonPopup")) {
//             m_tf = part<rt::TextField>("tf");          // throws ViewPartError when missing
//             m_okBtn = part<rt::MovieClip>("okBtn");
//         }
//         void dispose() override { /* own listeners, timers */ SymbolView::dispose(); }
//     };
//
// The constructor builds the symbol's children into the view and names the view after the symbol.
// part<T>() hands out a part by instance name and fails loudly (ViewPartError naming the symbol and
// the part) when it is missing or of another kind; optionalPart<T>() is for parts that exist only
// on some frames of a clip. dispose() is the one way a view goes: it removes the children and
// leaves the parent; a view overrides it to drop its own listeners and timers first and calls the
// base last. Repeating it is harmless.
//
// SymbolView stands on a Section (screens, pages, popups); SymbolClipView on a MovieClip whose
// frames are the symbol's (backgrounds, multi-state widgets). Both share SymbolPartsOf.
class SymbolPartsOf {
public:
    const QString& symbolName() const { return m_symbol; }
    bool isDisposed() const { return m_disposed; }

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
    bool m_disposed = false;
};

class SymbolView : public korvane7::Section, public SymbolPartsOf {
public:
    explicit SymbolView(const QString& symbol) : SymbolPartsOf(*this, symbol) {}
    void dispose() override { disposeParts(); }
};

class SymbolClipView : public rt::MovieClip, public SymbolPartsOf {
public:
    explicit SymbolClipView(const QString& symbol) : SymbolPartsOf(*this, symbol) {}
    virtual void dispose() { disposeParts(); }
};

} // namespace zel
