#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The typed and judged exercise cards: the preview in letter mode while typing, with the keyboard
// shifted, in word mode while typing and with the answer shown; the O/X card; the matching card with
// one card turned. (The preview as dealt is the study screen's own picture of a new card.)
QList<GalleryState> templateTypingGalleryStates();

} // namespace zeltest
