#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The desktop form's own pieces: the navigation bar and the left menu over the screens that make
// them, a phone screen standing in, the page navigator, the scroll bar, and the self-update's popups.
QList<GalleryState> desktopGalleryStates();

} // namespace zeltest
