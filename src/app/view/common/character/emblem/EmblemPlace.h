#pragma once

#include <QtGlobal>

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

} // namespace zel
