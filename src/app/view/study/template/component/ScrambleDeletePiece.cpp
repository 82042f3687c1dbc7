/*
 * Keeps one press listener attached from construction to dispose(), so every press in between
 * sends its own SEND_UP. m_listening records whether the listener is still attached, which lets a
 * second dispose() skip the removal.
 */
#include "app/view/study/template/component/ScrambleDeletePiece.h"

#include "runtime/display/MouseEvent.h"

namespace zel {

ScrambleDeletePiece::ScrambleDeletePiece() : ScramblePiece(QStringLiteral("ScrambleDeletePiece")) {
    m_scrambleType = SCRAMBLE_TYPE_DELETE;
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ScrambleDeletePiece::onPress);
    m_listening = true;
    setButtonMode(true);
}

void ScrambleDeletePiece::onPress() { sendUp(); }

void ScrambleDeletePiece::dispose() {
    if (m_listening) removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ScrambleDeletePiece::onPress);
    m_listening = false;
    ScramblePiece::dispose();
}

} // namespace zel
