/*
 * Draws its one shape in the constructor; an unknown kind returns before any drawing, and a circle
 * ignores the height.
 */
#include "korvane7/viewComponent/BasicSprite.h"

namespace korvane7 {

BasicSprite::BasicSprite(const QString& kind, quint32 colour, double x, double y, double width, double height) {
    if (kind != RECT && kind != CIRCLE)
        return;
    graphics().beginFill(colour);
    if (kind == RECT)
        graphics().drawRect(x, y, width, height);
    else
        graphics().drawCircle(x, y, width);
    graphics().endFill();
}

} // namespace korvane7
