#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// A mail of the accounts proxy (body: [kind, e-mail]): kind 1 is the password mail, to the given
// address or else the one of the last password search; other kinds do nothing.
class UserSendEmailCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
