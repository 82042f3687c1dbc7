#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// START_COMMUNITY: tears the other screens down, registers the community's request command,
// mediator (which puts the view up) and proxy, and asks for the first board page (50 rows; the
// desktop form 6, with its left menu).
class StartCommunityCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
