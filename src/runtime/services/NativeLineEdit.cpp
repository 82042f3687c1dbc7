/*
 * Turns Qt's edit, key and focus events into the callbacks given at construction. The key and
 * focus handlers let QLineEdit act first, so a listener finds the widget already changed, and text
 * typed by a key is reported through edited before its keyDown.
 */
#include "runtime/services/NativeLineEdit.h"

#include "runtime/display/KeyCode.h"

#include <QKeyEvent>

namespace rt {

NativeLineEdit::NativeLineEdit(QWidget* parent, NativeFieldPeer::Events events)
    : QLineEdit(parent), m_events(std::move(events)) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { onTextEdited(text); });
}

QVariant NativeLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnterKeyType) return int(m_enterKey);
    return QLineEdit::inputMethodQuery(query);
}

void NativeLineEdit::onTextEdited(const QString& text) {
    const QString allowed = m_restriction.filter(text, maxLength());
    if (allowed != text) {
        // Read before setText, which moves the cursor to the end. If the filter cuts 12x to 12,
        // the cursor goes from 3 to 2.
        const int cursor = std::min<int>(cursorPosition(), int(allowed.size()));
        // setText does not emit textEdited, so this does not run the handler again.
        setText(allowed);
        setCursorPosition(cursor);
    }
    if (m_events.edited) m_events.edited(allowed);
}

void NativeLineEdit::keyPressEvent(QKeyEvent* event) {
    QLineEdit::keyPressEvent(event);
    const int code = KeyCode::fromQt(*event);
    if (code && m_events.keyDown) m_events.keyDown(code);
}

void NativeLineEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    const int code = KeyCode::fromQt(*event);
    // A held key repeats keyDown, but its auto-repeat releases are dropped, so keyUp comes once.
    if (code && !event->isAutoRepeat() && m_events.keyUp) m_events.keyUp(code);
}

void NativeLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_events.focusIn) m_events.focusIn();
}

void NativeLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (m_events.focusOut) m_events.focusOut();
}

} // namespace rt
