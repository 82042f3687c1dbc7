#pragma once

#include "app/view/rank/Rank.h"

namespace zel {

// The phone form of the ranking screen. On the phone the rankings live in the statistics screen and
// nothing opens this one: it shows no list, and back leads to the main menu (the base's).
class RankMobile : public Rank {};

} // namespace zel
