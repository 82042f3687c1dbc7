#pragma once

#include "runtime/display/Sprite.h"

#include <QString>

namespace korvane7 {

// The base view of every screen's view component and of its pages and windows.
class Section : public rt::Sprite {
public:
    // The page's own name on back stacks ("" unless a page sets it to its NAME).
    QString sectionName;

    // A signal from the screen to a step page; pages that take one override it.
    virtual void setSignal(int code) { Q_UNUSED(code); }

    // Takes the section off its container. Pages override it to drop their own listeners, timers
    // and children, and call it last.
    virtual void dispose();
};

} // namespace korvane7
