#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The lesson library's states: the categories (with the second row open), a sub-category's books,
// lessons with mixed progress, a lesson's menu, the new-word chooser and the reset question.
QList<GalleryState> libraryGalleryStates();

} // namespace zeltest
