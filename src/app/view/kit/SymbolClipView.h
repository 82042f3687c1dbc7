#pragma once

#include "app/view/kit/SymbolPartsOf.h"
#include "runtime/display/MovieClip.h"

#include <QString>
#include <typeinfo>

namespace zel {

class SymbolClipView : public rt::MovieClip, public SymbolPartsOf {
public:
    explicit SymbolClipView(const QString& symbol) : SymbolPartsOf(*this, symbol) {}
    virtual void dispose() { disposeParts(); }
};

} // namespace zel
