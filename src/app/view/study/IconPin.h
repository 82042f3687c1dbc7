#pragma once

#include "app/view/kit/SymbolView.h"

namespace zel {

// The star of a starred card in lists.
class IconPin : public SymbolView {
public:
    IconPin() : SymbolView(QStringLiteral("IconPin")) {}
};

} // namespace zel
