#pragma once

#include "app/Zel.h"

namespace zel {

// The document class of the phone form: the intro logo until the shell ends the intro, then the
// root shell view.
class ZelMobileMain : public Zel {
public:
    // Starts the application; the document must be shared-owned and on the stage.
    void start();
};

} // namespace zel
