#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The exercise templates on the desktop study screen: each dealt into the desktop card, answered
// right and wrong where that looks different, the review card's faces, write mode and its miss.
QList<GalleryState> desktopTemplateGalleryStates();

// The choice cards, the timed tests, the preview and the matching card on the desktop study screen,
// answered by the keys, right and wrong.
QList<GalleryState> desktopChoiceTemplateGalleryStates();

} // namespace zeltest
