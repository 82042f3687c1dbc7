#pragma once

#include "app/view/kit/SymbolClipView.h"
#include "app/view/kit/SymbolView.h"

namespace zel {

// The background behind every screen, one frame per study situation: 1 default, 2 review wave,
// 3 long-term study (the shell's background codes).
class CommonBackGround : public SymbolClipView {
public:
    CommonBackGround();

    void dispose() override;
};

} // namespace zel
