#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// A password search (body: [id, e-mail, phone, code]) to the accounts proxy.
class UserFindPwCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
