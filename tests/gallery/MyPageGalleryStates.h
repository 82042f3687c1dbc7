#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// My page's states: the main panel, the mastered-word lessons (one unfolded, and none at all), the
// notices with one open, and the notices over the main menu.
QList<GalleryState> myPageGalleryStates();

} // namespace zeltest
