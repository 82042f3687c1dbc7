/*
 * Scales a phone piece to the height left below a top offset and centres it in the width left
 * beside a left offset; fit uses no offsets, while fitAndClip reserves the menus' room and adds a
 * mask.
 */
#include "app/view/common/PhoneStandIn.h"

#include "runtime/display/Shape.h"

namespace zel {

void PhoneStandIn::fitInto(rt::DisplayObject& piece, const AppForm& stage, double left, double top) {
    const double scale = (stage.stageHeight - top) / AppForm::phone().stageHeight;
    piece.setScale(scale);
    piece.setX(left + (stage.stageWidth - left - AppForm::phone().stageWidth * scale) / 2);
    piece.setY(top);
}

void PhoneStandIn::fit(rt::DisplayObject& piece, const AppForm& stage) {
    fitInto(piece, stage, 0, 0);
}

void PhoneStandIn::fitAndClip(rt::DisplayObject& screen, const AppForm& stage) {
    fitInto(screen, stage, SCREEN_LEFT, SCREEN_TOP);
    auto clip = std::make_shared<rt::Shape>();
    clip->graphics().beginFill(0x000000);
    // Reads the position and scale fitInto has just set, so it must come after that call.
    clip->graphics().drawRect(screen.x(), SCREEN_TOP, AppForm::phone().stageWidth * screen.scaleX(),
                              stage.stageHeight - SCREEN_TOP);
    clip->graphics().endFill();
    screen.setMask(clip);
}

} // namespace zel
