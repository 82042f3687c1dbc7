/*
 * Keeps the whole state of the field here and treats the peer as a replaceable view of it. Setters
 * go through change(), which stores a new value and pushes the full state to the peer, if there is
 * one. What the user does comes back through the guarded callbacks to onEdited, onFocus and onKey,
 * which dispatch it to listeners. After dispose() both directions do nothing.
 */
#include "runtime/services/NativeTextField.h"

#include "runtime/core/Guarded.h"
#include "runtime/core/OwnerRef.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/services/NativeFieldHost.h"

namespace rt {

NativeTextField::~NativeTextField() {
    m_peer.reset();
}

void NativeTextField::setStage(const std::shared_ptr<Stage>& stage) {
    if (m_disposed || stage == m_stage.lock()) return;
    // The old peer goes before the new one is made; m_state stays, so text and settings move to
    // the next stage.
    m_peer.reset();
    m_stage = stage;
    if (!stage) return;
    auto host = NativeFieldHost::of(stage);
    if (!host) return;
    // The peer's callbacks reach this field only while it is alive (owner-checked, pinned).
    const auto guarded = [ref = OwnerRef(this)](auto call) {
        return [ref, call](auto... args) {
            // Declared outside the call so that what pin puts here is held until the handler has
            // returned.
            std::shared_ptr<const void> hold;
            if (ref.pin(hold)) runGuarded("native field handler", [&] { call(args...); });
        };
    };
    NativeFieldPeer::Events events;
    events.focusIn = guarded([this] { onFocus(true); });
    events.focusOut = guarded([this] { onFocus(false); });
    events.keyDown = guarded([this](int code) { onKey(KeyboardEvent::KEY_DOWN, code); });
    events.keyUp = guarded([this](int code) { onKey(KeyboardEvent::KEY_UP, code); });
    events.edited = guarded([this](const QString& text) { onEdited(text); });
    m_peer = host->createPeer(std::move(events));
    // The new peer starts from defaults, and changes made off stage have only reached m_state.
    push();
}

template <class T>
void NativeTextField::change(T NativeFieldState::*member, const T& value) {
    // An equal value stops here and costs the peer no update.
    if (m_disposed || m_state.*member == value) return;
    m_state.*member = value;
    push();
}

void NativeTextField::push() {
    if (m_peer) m_peer->update(m_state);
}

void NativeTextField::setText(const QString& text) { change(&NativeFieldState::text, text); }
void NativeTextField::setViewPort(const QRectF& rect) { change(&NativeFieldState::viewPort, rect); }
void NativeTextField::setSoftKeyboardType(const QString& type) { change(&NativeFieldState::softKeyboardType, type); }
void NativeTextField::setReturnKeyLabel(const QString& label) { change(&NativeFieldState::returnKeyLabel, label); }
void NativeTextField::setFontFamily(const QString& family) { change(&NativeFieldState::fontFamily, family); }
void NativeTextField::setFontSize(int size) { change(&NativeFieldState::fontSize, std::max(1, size)); }
// Drops the bits above RGB, so 0xFF112233 is stored as 0x112233 and compares equal to it.
void NativeTextField::setColor(quint32 rgb) { change(&NativeFieldState::color, rgb & 0xFFFFFFu); }
void NativeTextField::setLocale(const QString& locale) { change(&NativeFieldState::locale, locale); }
void NativeTextField::setDisplayAsPassword(bool password) { change(&NativeFieldState::displayAsPassword, password); }
// A negative count becomes 0, which means no limit.
void NativeTextField::setMaxChars(int count) { change(&NativeFieldState::maxChars, std::max(0, count)); }
void NativeTextField::setRestrict(const QString& pattern) { change(&NativeFieldState::restrict, pattern); }
void NativeTextField::setVisible(bool visible) { change(&NativeFieldState::visible, visible); }
void NativeTextField::setEditable(bool editable) { change(&NativeFieldState::editable, editable); }

void NativeTextField::assignFocus() {
    if (m_peer && !m_disposed) m_peer->focus();
}

bool NativeTextField::hasFocus() const {
    return m_peer && m_peer->hasFocus();
}

void NativeTextField::dispose() {
    if (m_disposed) return;
    // Set before the peer goes: hiding a focused widget can still raise a focus-out, which onFocus
    // then ignores.
    m_disposed = true;
    m_peer.reset(); // no more events from the platform
    m_stage.reset();
    removeAllListeners();
}

void NativeTextField::onEdited(const QString& text) {
    // Text that the restriction put back is no change: with 12 stored, a typed 12x arrives here as
    // 12 and no event is sent.
    if (m_disposed || text == m_state.text) return;
    // Stored without push(), since the peer already shows this text.
    m_state.text = text;
    dispatchEvent(Event::CHANGE);
}

void NativeTextField::onFocus(bool in) {
    if (m_disposed) return;
    FocusEvent event(in ? FocusEvent::FOCUS_IN : FocusEvent::FOCUS_OUT);
    dispatchEvent(event);
}

void NativeTextField::onKey(const QString& type, int keyCode) {
    if (m_disposed) return;
    KeyboardEvent event(type, keyCode);
    dispatchEvent(event);
}

} // namespace rt
