#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The statistics screen's states: a new and a busy member's statistics, the days view, and the
// ranking lists of today and of the week around the member.
QList<GalleryState> infoGalleryStates();

} // namespace zeltest
