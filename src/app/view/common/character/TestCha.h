#pragma once

#include "runtime/display/Sprite.h"

namespace zel {

// The stand-in figure drawn when no item catalogue exists to draw a member from (symbol "TestCha").
class TestCha : public rt::Sprite {
public:
    TestCha();
    void dispose();
};

} // namespace zel
