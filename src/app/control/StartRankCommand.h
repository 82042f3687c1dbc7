#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// Opens the ranking screen: the other screens go, the screen's row is built, the desktop form puts up
// the left menu with the ranking marked, and the list the body asks for (today's from the top when
// none) is requested.
class StartRankCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
