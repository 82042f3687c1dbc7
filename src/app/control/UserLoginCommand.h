#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// A login request (body: UserLoginData) to the accounts proxy; the log gets the id, never the password.
class UserLoginCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
