#pragma once

#include "runtime/services/NativeFieldPeer.h"

#include <memory>

namespace rt {

class Stage;

// Where the native fields of one stage live: the window that shows the stage (Qt line edits laid
// over it) or, when no window has installed itself, a headless model that tests type into.
class NativeFieldHost {
public:
    virtual ~NativeFieldHost() = default;

    // The host installed for the stage, else a headless one made for it on first use.
    static std::shared_ptr<NativeFieldHost> of(const std::shared_ptr<Stage>& stage);
    static void install(const std::shared_ptr<Stage>& stage, std::shared_ptr<NativeFieldHost> host);

    virtual std::unique_ptr<NativeFieldPeer> createPeer(NativeFieldPeer::Events events) = 0;
};

} // namespace rt
