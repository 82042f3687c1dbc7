#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// Registers what lives for the whole run from ScreenTable, in its order: the run's commands with
// every screen's start command, the proxies SystemProxy, DBProxy and ShopProxy, then the root shell
// mediator on the document that came as the body; then starts the service's start-up chain.
class InitCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
