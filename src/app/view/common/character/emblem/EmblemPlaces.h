#pragma once

#include <QtGlobal>
#include <optional>

namespace zel {

// Where an overlay goes on a stage: its size and place in the units of the screen it sits on, and
// how it looks there.
struct EmblemPlace {
    enum class Look {
        Plain,
        Mirrored, // turned about the vertical axis
        Right,    // the pet's right-facing drawing
        Removed,  // the overlay shows nothing on this stage
    };
    double width = 0;
    double height = 0;
    double x = 0;
    double y = 0;
    Look look = Look::Plain;
};

// The size and place tables of the four overlays, one for the phone form and one for the desktop.
class EmblemPlaces {
public:
    enum class Overlay { Y2018, Christmas, Pet, Kivo };

    EmblemPlaces() = delete;

    // Empty where the table sets nothing (the drawn size and place stay), and for unknown stages.
    static std::optional<EmblemPlace> of(Overlay overlay, uint stage, bool isMobile);
};

} // namespace zel
