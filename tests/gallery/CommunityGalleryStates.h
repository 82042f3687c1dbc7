#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The community's states: the board at the top and scrolled, a row's menu open, a post at the
// moment its heart starts to fade and at the fade's end, a comment's menu, the write page with a text,
// the friends list and the member card in the community and in the shell.
QList<GalleryState> communityGalleryStates();

} // namespace zeltest
