/*
 * Models one native text field. Focus requests go to the host, which holds the single focused
 * pointer and calls back focusChanged, while typing and key presses change the field's own state
 * and raise the events. The host pointer turns null when the host goes first, so it is tested
 * before use.
 */
#include "runtime/services/HeadlessNativeField.h"

#include "runtime/display/KeyCode.h"
#include "runtime/services/HeadlessNativeFieldHost.h"
#include "runtime/display/InputRestriction.h"

namespace rt {

HeadlessNativeField::~HeadlessNativeField() {
    if (m_host) m_host->forget(this);
}

void HeadlessNativeField::focus() {
    if (m_host) m_host->setFocused(this);
}

bool HeadlessNativeField::hasFocus() const {
    return m_host && m_host->focused() == this;
}

void HeadlessNativeField::blur() {
    if (hasFocus()) m_host->setFocused(nullptr);
}

void HeadlessNativeField::focusChanged(bool focused) {
    const auto& handler = focused ? m_events.focusIn : m_events.focusOut;
    if (handler) handler();
}

void HeadlessNativeField::type(const QString& text) {
    if (!m_state.visible || !m_state.editable) return;
    const QString typed = InputRestriction(m_state.restrict).filter(text);
    QString next = m_state.text + typed;
    // With maxChars 5 and the text "abcd", typing "xyz" gives "abcdx". A text that update made
    // longer than the limit keeps its length, so typing doesn't shorten it.
    if (m_state.maxChars > 0 && next.size() > m_state.maxChars) next.truncate(std::max<qsizetype>(m_state.maxChars, m_state.text.size()));
    if (next == m_state.text) return;
    m_state.text = next;
    if (m_events.edited) m_events.edited(next);
}

void HeadlessNativeField::pressKey(int keyCode) {
    // Expires together with this object, so it can be tested after a handler returns without
    // touching a member.
    const std::weak_ptr<char> alive = m_alive;
    if (m_events.keyDown) m_events.keyDown(keyCode);
    if (alive.expired()) return;
    if (keyCode == KeyCode::BACKSPACE && m_state.editable && !m_state.text.isEmpty()) {
        m_state.text.chop(1);
        if (m_events.edited) m_events.edited(m_state.text);
        if (alive.expired()) return;
    }
    if (m_events.keyUp) m_events.keyUp(keyCode);
}

} // namespace rt
