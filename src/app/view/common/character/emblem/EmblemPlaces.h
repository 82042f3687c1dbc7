#pragma once

#include "app/view/common/character/emblem/EmblemPlace.h"

#include <QtGlobal>
#include <optional>

namespace zel {

// The size and place tables of the four overlays, one for the phone form and one for the desktop.
class EmblemPlaces {
public:
    enum class Overlay { Y2018, Christmas, Pet, Kivo };

    EmblemPlaces() = delete;

    // Empty where the table sets nothing (the drawn size and place stay), and for unknown stages.
    static std::optional<EmblemPlace> of(Overlay overlay, uint stage, bool isMobile);
};

} // namespace zel
