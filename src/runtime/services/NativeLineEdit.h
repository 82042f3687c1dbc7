#pragma once

#include "runtime/display/InputRestriction.h"
#include "runtime/services/NativeFieldPeer.h"

#include <QLineEdit>

namespace rt {

// The Qt line edit behind a native field on a window: it reports focus and keys with the
// runtime's key codes, keeps typed text within the field's restrict pattern, and tells the input
// method the keyboard kind and the return key's label.
class NativeLineEdit final : public QLineEdit {
public:
    NativeLineEdit(QWidget* parent, NativeFieldPeer::Events events);

    void setRestriction(const QString& pattern) { m_restriction = InputRestriction(pattern); }
    void setEnterKeyType(Qt::EnterKeyType type) { m_enterKey = type; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onTextEdited(const QString& text);

    NativeFieldPeer::Events m_events;
    InputRestriction m_restriction;
    Qt::EnterKeyType m_enterKey = Qt::EnterKeyDefault;
};

} // namespace rt
