#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// A sign-up (body: [id, password, e-mail, recommender id, phone]) to the accounts proxy; the log gets
// the id and the recommender, never the password (nor the address and number, which are personal).
class UserJoinCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
