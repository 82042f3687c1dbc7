#pragma once

#include "app/model/vo/WordCardData.h"

#include <QString>

namespace zeltest {

class GalleryApp;

// The gallery's study word: "family" in `deck`, with no more than a choice or flip card needs.
[[nodiscard]] zel::WordCardPtr familyCard(const QString& deck);

// Another card dealt on the study screen on show, as the engine deals it: the word "family" in
// `deck`, in a study wave (a review wave with `review`). Done when the card shows; a choice card is
// shot with its rows, which come a moment after it (a timed test's choices stay hidden behind its
// ready panel until the learner starts it).
[[nodiscard]] bool dealCard(GalleryApp& app, const QString& deck, bool review);

} // namespace zeltest
