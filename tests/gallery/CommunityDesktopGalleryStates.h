#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The desktop community's states: the board with the heart guide, a page of six cards with a long
// post, a card's dot menu, the navigator on its second window, the member's posts, comments (and none)
// and liked posts, a member card, a post scrolled down to its comments, the write and edit pages and
// the friends three wide.
QList<GalleryState> communityDesktopGalleryStates();

} // namespace zeltest
