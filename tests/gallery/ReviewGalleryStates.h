#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The review card, its word detail panel and the writing templates' states.
QList<GalleryState> reviewGalleryStates();

} // namespace zeltest
