#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The choice cards on the study screen: each before and after a right and a wrong pick, the
// listening card, and the timed tests at their ready panel and mid-countdown.
QList<GalleryState> choiceGalleryStates();

} // namespace zeltest
