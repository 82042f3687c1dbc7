/*
 * Recomputes one ZelCtrl flag from three counts; a single card in any of them clears it.
 */
#include "app/model/flow/ImpossibleDstudy.h"

#include "app/model/ZelCtrl.h"

namespace zel {

void ImpossibleDstudy::follow(uint heldByFlow) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.setImpossibleDstudy(ctrl.cntDeckN() == 0 && ctrl.cntDeck1to8() == 0 && heldByFlow == 0);
}

} // namespace zel
