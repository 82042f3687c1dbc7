#include "app/view/common/PhoneStandIn.h"

#include "runtime/display/Shape.h"

namespace zel {

void PhoneStandIn::fit(rt::DisplayObject& piece, const AppForm& stage) {
    const double scale = scaleOn(stage);
    piece.setScale(scale);
    piece.setX((stage.stageWidth - AppForm::phone().stageWidth * scale) / 2);
    piece.setY(0);
}

void PhoneStandIn::fitAndClip(rt::DisplayObject& screen, const AppForm& stage) {
    fit(screen, stage);
    auto clip = std::make_shared<rt::Shape>();
    clip->graphics().beginFill(0x000000);
    clip->graphics().drawRect(screen.x(), 0, AppForm::phone().stageWidth * scaleOn(stage), stage.stageHeight);
    clip->graphics().endFill();
    screen.setMask(clip);
}

} // namespace zel
