#pragma once

#include "runtime/services/NativeFieldState.h"

#include <QRectF>
#include <QString>
#include <functional>

namespace rt {

// The platform side of one native field, made by a NativeFieldHost. It reports what the user does
// through the callbacks it was made with; key codes are those of KeyCode (Enter and Next are 13).
class NativeFieldPeer {
public:
    struct Events {
        std::function<void()> focusIn;
        std::function<void()> focusOut;
        std::function<void(int keyCode)> keyDown;
        std::function<void(int keyCode)> keyUp;
        std::function<void(const QString& text)> edited;
    };

    virtual ~NativeFieldPeer() = default;
    virtual void update(const NativeFieldState& state) = 0;
    virtual void focus() = 0;
    virtual bool hasFocus() const = 0;
};

} // namespace rt
