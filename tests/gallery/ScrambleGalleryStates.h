#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The building-block and long-term exercises: the letter scramble mid-way and answered, the
// sentence scramble after a miss, the linking exercise before and after its links are judged.
QList<GalleryState> scrambleGalleryStates();

} // namespace zeltest
