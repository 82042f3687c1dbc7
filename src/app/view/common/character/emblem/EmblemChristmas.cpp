#include "app/view/common/character/emblem/EmblemChristmas.h"

#include "app/model/ZelCtrl.h"
#include "app/view/common/character/emblem/EmblemPlaces.h"
#include "app/view/kit/SymbolView.h"

namespace zel {

EmblemChristmas::EmblemChristmas(uint stage) {
    SymbolParts::build(*this, NAME);
    setName(NAME);
    const auto place = EmblemPlaces::of(EmblemPlaces::Overlay::Christmas, stage, ZelCtrl::gi().isMobile);
    if (!place) return;
    if (place->look == EmblemPlace::Look::Removed) {
        dispose();
        return;
    }
    applyPlace(*this, *place);
}

EmblemChristmas::~EmblemChristmas() = default;

void EmblemChristmas::dispose() {
    removeSelf();
}

} // namespace zel
