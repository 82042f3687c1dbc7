#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// The three intro steps after the service's code tables: open the local database, bring the shop's
// item cache up to date, then hide the intro and open the login screen.
class IntroCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
