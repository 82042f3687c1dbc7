#pragma once

#include "runtime/display/DisplayObject.h"

namespace rt {

class KeyboardEvent;

// A display object that can take the pointer and the keyboard focus.
// With mouseEnabled false the object is transparent to the pointer: hits pass to what lies below.
class InteractiveObject : public DisplayObject {
public:
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool v) { m_mouseEnabled = v; }
    // The cursor shows a hand over this object (buttons, clips used as buttons).
    virtual bool showsHandCursor() const { return false; }
    // Whether a click gives this object the keyboard focus (editable text fields).
    virtual bool takesFocusOnClick() const { return false; }

    // Hooks the stage calls: the pointer entered/left/pressed/released this object, focus came or
    // went, a key or input-method text arrived while focused. Default: nothing.
    virtual void pointerStateChanged(bool /*over*/, bool /*pressed*/) {}
    virtual void focusChanged(bool /*focused*/) {}
    virtual void keyPressedWhileFocused(KeyboardEvent& /*event*/, const QString& /*text*/) {}
    virtual void pointerPressedAt(QPointF /*local*/, bool /*shift*/) {}
    virtual void pointerDraggedTo(QPointF /*local*/) {}

private:
    bool m_mouseEnabled = true;
};

} // namespace rt
