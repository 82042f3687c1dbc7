/*
 * Puts the O/X card on its desktop layout and delays two steps: buttons reset 80 ms after a press,
 * right answers wait 100 ms longer.
 */
#include "app/view/study/template/OxDesktop.h"

namespace zel {

const OxLayout& OxDesktop::desktopLayout() {
    static const OxLayout desktop{SYMBOL, 215, 255, 490, 190, {42, 38, 35, 30}, false};
    return desktop;
}

OxDesktop::OxDesktop() : Ox(desktopLayout()) {}

void OxDesktop::pressed() {
    later(BUTTON_RESET_MS, [this] { restoreButtons(); });
}

int OxDesktop::checkDelayMs(bool right) const {
    return Ox::checkDelayMs(right) + (right ? RIGHT_EXTRA_MS : 0);
}

} // namespace zel
