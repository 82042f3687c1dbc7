#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The community's states: the board at the top and scrolled, a row's menu open, a post at the
// moment its heart starts to fade and at the fade's end.
QList<GalleryState> communityGalleryStates();

} // namespace zeltest
