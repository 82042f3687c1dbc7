#pragma once

#include "app/view/kit/SymbolPartsOf.h"
#include "korvane7/viewComponent/Section.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

#include <QString>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace zel {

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
class SymbolView : public korvane7::Section, public SymbolPartsOf {
public:
    explicit SymbolView(const QString& symbol) : SymbolPartsOf(*this, symbol) {}
    void dispose() override { disposeParts(); }
};

} // namespace zel
