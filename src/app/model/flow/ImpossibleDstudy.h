#pragma once

#include <QtGlobal>

namespace zel {

// The rule of `ZelCtrl::isImpossibleDstudy` (the main study button's "moved to long-term" notice): the
// lesson's short-term study is impossible only when none of its cards waits in deck N or a D deck, nor
// in the flow (`heldByFlow`: its review and starred cards). Followed at a lesson's load and after each
// wave, so a lesson never studied before is not blocked until the next login's readiness check.
class ImpossibleDstudy {
public:
    ImpossibleDstudy() = delete;
    static void follow(uint heldByFlow = 0);
};

} // namespace zel
