#pragma once

#include "app/view/kit/SymbolClipView.h"

namespace zel {

// The star ("forget") button: frame 1 the card is starred, frame 2 it is not.
class ForgetBtn : public SymbolClipView {
public:
    ForgetBtn() : SymbolClipView(QStringLiteral("ForgetBtn")) { gotoAndStop(2); }
};

} // namespace zel
