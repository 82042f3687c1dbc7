#pragma once

#include "runtime/display/MovieClip.h"

namespace zel {

// The background behind every screen, one frame per study situation: 1 default, 2 review wave,
// 3 long-term study (the shell's background codes).
class CommonBackGround : public rt::MovieClip {
public:
    CommonBackGround();

    void dispose();
};

} // namespace zel
