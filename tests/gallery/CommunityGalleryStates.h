#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

class UiDriver;

// The community's states: the board at the top and scrolled, a row's menu open, a post at the
// moment its heart starts to fade and at the fade's end, a comment's menu, the write page with a text,
// the friends list and the member card in the community and in the shell.
QList<GalleryState> communityGalleryStates();

// The write page opened by `writeButton` and a post of two lines typed into it, as the write page's
// pictures of both forms show it.
[[nodiscard]] bool typeAPost(UiDriver& ui, const QString& writeButton);

} // namespace zeltest
