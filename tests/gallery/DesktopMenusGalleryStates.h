#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The desktop main menu, library, statistics and ranking screens, by the pointer.
QList<GalleryState> desktopMenusGalleryStates();

} // namespace zeltest
