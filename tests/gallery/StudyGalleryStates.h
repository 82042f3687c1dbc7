#pragma once

#include "gallery/GalleryStates.h"

namespace zeltest {

// The study screen's states: today's aim, the wave-ready screen (and its unseen variants), the deck
// contents with a word's examples, a card of each deck, the point pop-up, the timer ring, the aim
// reached, the lesson finished and the end of a long-term study.
QList<GalleryState> studyGalleryStates();

} // namespace zeltest
