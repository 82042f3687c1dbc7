#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// After an accepted login (body: the member index): keeps the index, records the id in the local id
// history (none after a guest login) and starts the post-login chain, which ends with the main menu.
class UserLoginOkCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
