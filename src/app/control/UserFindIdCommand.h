#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// An id search (body: [e-mail, phone, code]) to the accounts proxy.
class UserFindIdCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
