#include "app/view/study/CardBackGround.h"

#include "app/model/ZelCtrl.h"

#include <algorithm>

namespace zel {

// Each form draws its own card; the desktop one stands in stage places.
CardBackGround::CardBackGround()
    : SymbolView(ZelCtrl::gi().isMobile ? QStringLiteral("CardBackGround") : QStringLiteral("CardBackGroundDesktop")) {
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    auto skin = part<rt::MovieClip>(QStringLiteral("skin01"));
    skin->gotoAndStop(int(std::max(1u, ZelCtrl::gi().skinType)));
    m_bg->setMouseEnabled(false);
    skin->setMouseEnabled(false);
    m_bg->gotoAndStop(1);
}

void CardBackGround::setFrame(int frame) { m_bg->gotoAndStop(frame); }

} // namespace zel
