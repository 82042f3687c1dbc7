#pragma once

#include "runtime/display/Sprite.h"

namespace zel {

// The network-error panel the shell would lay over everything (nothing in the app asks for it).
class IoErrorPanel : public rt::Sprite {
public:
    IoErrorPanel();

    void dispose();
};

} // namespace zel
