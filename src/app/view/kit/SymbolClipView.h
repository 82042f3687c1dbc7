#pragma once

#include "app/view/kit/SymbolPartsOf.h"
#include "runtime/display/MovieClip.h"

#include <QString>
#include <typeinfo>

namespace zel {

class SymbolClipView : public rt::MovieClip, public SymbolPartsOf {
public:
    explicit SymbolClipView(const QString& symbol) : SymbolPartsOf(*this, symbol) {}
    // Built standing on `startFrame`, so only that frame's content is made.
    SymbolClipView(const QString& symbol, int startFrame) : rt::MovieClip(startFrame), SymbolPartsOf(*this, symbol) {}
    virtual void dispose() { disposeParts(); }
};

} // namespace zel
