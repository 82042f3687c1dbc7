#pragma once

#include "app/view/vComponent/SymbolView.h"

namespace zel {

// The community's flat light-grey ground under the 128-pixel bar.
class CommunityBg : public SymbolView {
public:
    CommunityBg() : SymbolView(QStringLiteral("CommunityBg")) { setMouseChildren(false); }
};

} // namespace zel
