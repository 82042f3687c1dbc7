#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The main menu's states: the menu of each demo login and of a guest, the guide over it at a first
// start, and avatars built up layer by layer.
QList<GalleryState> frontGalleryStates();

// Start-up, then the login typed and tapped on the login page, on to the menu; the guide closed
// unless `keepGuide`; done when the avatar has its pictures.
bool mainMenu(GalleryApp& app, const QString& id, const QString& password, bool keepGuide = false);

} // namespace zeltest
