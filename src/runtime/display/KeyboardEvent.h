#pragma once

#include "runtime/core/Event.h"

namespace rt {

// A key event of the stage; cancelable, so a listener can keep the key from its default action
// (the back key closing the app, typing into a focused field).
class KeyboardEvent : public Event {
public:
    static inline const QString KEY_DOWN = QStringLiteral("keyDown");
    static inline const QString KEY_UP = QStringLiteral("keyUp");

    KeyboardEvent(QString type, int keyCode, bool shift = false, int charCode = 0)
        : Event(std::move(type), true, true), keyCode(keyCode), charCode(charCode), shiftKey(shift) {}

    int keyCode;
    int charCode;
    bool shiftKey;
    bool ctrlKey = false;
    bool altKey = false;

    std::unique_ptr<Event> clone() const override { return std::make_unique<KeyboardEvent>(*this); }
};

} // namespace rt
