#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The desktop study screen's states: the aim, the wave-ready panel waiting and ready (with the
// long-term offer), the deck contents scrolled, a card of each deck and of a review wave with the
// side parts, the settings and report panels, the clock past an hour, the finish.
QList<GalleryState> desktopStudyGalleryStates();

// Start-up to the desktop study screen with the first card of a wave on show (other galleries deal
// their own cards from there).
bool atDesktopStudyCard(GalleryApp& app);
// Start-up to the desktop wave-ready panel, its start button tappable.
bool atDesktopWaveReady(GalleryApp& app);

} // namespace zeltest
