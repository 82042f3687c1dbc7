#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The coin shop's states: the item grid on each tab, an item's detail and the popup after a purchase.
QList<GalleryState> shopGalleryStates();

} // namespace zeltest
