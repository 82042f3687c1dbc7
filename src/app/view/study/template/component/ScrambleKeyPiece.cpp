/*
 * Runs the pointer handling of a letter piece through listen(), which keeps the MOUSE_DOWN
 * listener, the button mode and m_listening in step. The drawn frame is a separate state: on() and
 * off() set both, while a press only stops the listening.
 */
#include "app/view/study/template/component/ScrambleKeyPiece.h"

#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

ScrambleKeyPiece::ScrambleKeyPiece() : ScramblePiece(QStringLiteral("ScrambleKeyPiece")) {
    m_tf = part<rt::TextField>(QStringLiteral("tf"));
    m_frame = part<rt::MovieClip>(QStringLiteral("frame"));
    m_frame->gotoAndStop(KEEP_FRAME);
    m_scrambleType = SCRAMBLE_TYPE_KEY;
}

QString ScrambleKeyPiece::character() const { return m_tf ? m_tf->text() : QString(); }

bool ScrambleKeyPiece::isOn() const { return !m_frame || m_frame->currentFrame() != USED_FRAME; }

void ScrambleKeyPiece::setKeyData(const QString& character, uint index) {
    m_index = index;
    m_tf->setText(character);
    m_tf->setMouseEnabled(false);
    listen(true);
}

// Silenced before the event goes out: should a handler call on() or off() during the dispatch,
// that call has the last word.
void ScrambleKeyPiece::onPress() {
    listen(false);
    sendUp();
}

void ScrambleKeyPiece::on() {
    if (m_frame) m_frame->gotoAndStop(KEEP_FRAME);
    listen(true);
}

void ScrambleKeyPiece::off() {
    if (m_frame) m_frame->gotoAndStop(USED_FRAME);
    listen(false);
}

// The early return keeps a repeated call, such as setKeyData() followed by on(), from adding the
// listener twice.
void ScrambleKeyPiece::listen(bool on) {
    if (on == m_listening) return;
    m_listening = on;
    if (on) addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ScrambleKeyPiece::onPress);
    else removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ScrambleKeyPiece::onPress);
    setButtonMode(on);
}

void ScrambleKeyPiece::dispose() {
    listen(false);
    ScramblePiece::dispose();
}

} // namespace zel
