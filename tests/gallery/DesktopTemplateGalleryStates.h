#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The exercise templates on the desktop study screen: each dealt into the desktop card, answered
// right and wrong where that looks different, the review card's faces, write mode and its miss.
QList<GalleryState> desktopTemplateGalleryStates();

} // namespace zeltest
