#pragma once

#include "runtime/display/Sprite.h"

namespace zel {

// The shell's left menu. In the phone form this placeholder does nothing; the desktop form's menu
// derives from it and marks the entry of the screen code it is given.
class LeftMenu : public rt::Sprite {
public:
    explicit LeftMenu(uint code = 0);

    virtual void fixMenu(uint code);
    // Takes the menu off the shell.
    virtual void dispose();

    uint code() const { return m_code; }

protected:
    uint m_code;
};

} // namespace zel
