#include "app/view/study/template/component/ScramblePiece.h"

#include "app/view/kit/SymbolView.h"
#include "runtime/core/Event.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

void ScramblePiece::dispose() {
    removeChildren();
    removeFromParent();
}

void ScramblePiece::sendUp() { dispatchEvent(SEND_UP, true); }

} // namespace zel
