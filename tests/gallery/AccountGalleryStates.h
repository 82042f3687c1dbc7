#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The account screen's sign-up and recovery pages: the terms, the form (empty, typed into, with a
// check's popup), the finish page, the recovery front in both modes, the e-mail search, the found id,
// the password sent and the text-message page with its code row counting down.
QList<GalleryState> accountGalleryStates();

} // namespace zeltest
