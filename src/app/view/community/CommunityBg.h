#pragma once

#include "app/model/ZelCtrl.h"
#include "app/view/kit/SymbolView.h"

namespace zel {

// The community's flat light-grey ground: under the 128-pixel bar on the phone, right of the left menu
// under the menu bar's band on the desktop.
class CommunityBg : public SymbolView {
public:
    CommunityBg()
        : SymbolView(ZelCtrl::gi().isMobile ? QStringLiteral("CommunityBg") : QStringLiteral("CommunityBgDesktop")) {
        setMouseChildren(false);
    }
};

} // namespace zel
