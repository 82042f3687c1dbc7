/*
 * Looks up the tree's place for the stage and form, then keeps the symbol as drawn, sizes and
 * places it, or empties it during construction.
 */
#include "app/view/common/character/emblem/EmblemChristmas.h"

#include "app/model/ZelCtrl.h"
#include "app/view/common/character/emblem/EmblemPlaces.h"

namespace zel {

EmblemChristmas::EmblemChristmas(uint stage) : EmblemItem(NAME) {
    const auto place = EmblemPlaces::of(EmblemPlaces::Overlay::Christmas, stage, ZelCtrl::gi().isMobile);
    if (!place) return;
    // Has to be tested before applyPlace(), since a removed place has zero width and height.
    if (place->look == EmblemPlace::Look::Removed) {
        dispose();
        return;
    }
    applyPlace(*this, *place);
}

EmblemChristmas::~EmblemChristmas() = default;

void EmblemChristmas::dispose() {
    disposeParts();
}

} // namespace zel
