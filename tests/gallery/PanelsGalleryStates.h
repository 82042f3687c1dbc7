#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The shell's panels: the notes box (both tabs, a note open, a reply being written), the settings
// panel (with and without the long-study shortcut) and the card error report page (earlier
// reports, one opened, a new report typed).
QList<GalleryState> panelsGalleryStates();

} // namespace zeltest
