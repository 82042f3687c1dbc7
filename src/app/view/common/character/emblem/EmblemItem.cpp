/*
 * Gives overlays a common start, the symbol built from its name, and one routine that applies a
 * table place.
 */
#include "app/view/common/character/emblem/EmblemItem.h"

#include "app/view/common/character/emblem/EmblemPlaces.h"

namespace zel {

EmblemItem::EmblemItem(const QString& symbol) : SymbolPartsOf(*this, symbol) {}
EmblemItem::~EmblemItem() = default;

void EmblemItem::dispose() {}

void EmblemItem::applyPlace(rt::DisplayObject& target, const EmblemPlace& place) {
    target.setWidth(place.width);
    target.setHeight(place.height);
    target.setX(place.x);
    target.setY(place.y);
    // Half a turn shows the drawing flipped left to right; for other looks the rotation is left
    // alone.
    if (place.look == EmblemPlace::Look::Mirrored) target.setRotationY(180);
}

} // namespace zel
