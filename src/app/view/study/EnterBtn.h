/*
 * Binds the EnterBtn symbol to a clip view and adds no behaviour.
 */
#pragma once

#include "app/view/kit/SymbolClipView.h"

namespace zel {

class EnterBtn : public SymbolClipView {
public:
    EnterBtn() : SymbolClipView(QStringLiteral("EnterBtn")) {}
};

} // namespace zel
