#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The main menu's states: the menu of each demo login and of a guest, the guide over it at a first
// start, and avatars built up layer by layer.
QList<GalleryState> frontGalleryStates();

} // namespace zeltest
