#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// Opens the account screen after start-up and at every logout: tears the other screens down, clears the
// member's data and study state, registers the screen's commands, mediator and proxy, shows the login
// page and stops the shell's menu.
class StartUserCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
