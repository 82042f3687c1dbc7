#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The desktop my page's states: the main panel with and without an e-mail and a recent lesson, the
// mastered-word list folded, unfolded and scrolled, the profile form at its three resting places and
// with the refusals that look different, and the shop's own window over the main menu.
QList<GalleryState> myPageDesktopGalleryStates();

} // namespace zeltest
