#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The typed and judged exercise cards: the preview in letter mode while typing, with the keyboard
// shifted, in word mode and with the answer shown; the O/X card; the matching card with one card
// turned.
QList<GalleryState> templateTypingGalleryStates();

} // namespace zeltest
