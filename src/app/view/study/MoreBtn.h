/*
 * Binds the MoreBtn symbol to a clip view and adds no behaviour.
 */
#pragma once

#include "app/view/kit/SymbolClipView.h"

namespace zel {

class MoreBtn : public SymbolClipView {
public:
    MoreBtn() : SymbolClipView(QStringLiteral("MoreBtn")) {}
};

} // namespace zel
