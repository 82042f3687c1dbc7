/*
 * Holds the ending and the signal that the piece kinds share; an overriding dispose() must still
 * call this one.
 */
#include "app/view/study/template/component/ScramblePiece.h"

#include "runtime/core/Event.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

void ScramblePiece::dispose() {
    disposeParts();
}

void ScramblePiece::sendUp() { dispatchEvent(SEND_UP, true); }

} // namespace zel
