/*
 * Scales a panel by height alone and centres it across the width.
 */
#include "app/view/common/PhonePanelFit.h"

#include "app/model/ZelCtrl.h"
#include "runtime/display/DisplayObject.h"

namespace zel {

namespace {
constexpr double PHONE_WIDTH = 750;
constexpr double PHONE_HEIGHT = 1334;
} // namespace

void fitPhonePanel(rt::DisplayObject& panel) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    const double scale = ctrl.appHei / PHONE_HEIGHT;
    panel.setScale(scale);
    // At height 667 the scale is 0.5 and the panel 375 wide; a width of 1000 leaves 312.5 on
    // either side.
    panel.setPosition((ctrl.appWid - PHONE_WIDTH * scale) / 2, 0);
}

} // namespace zel
