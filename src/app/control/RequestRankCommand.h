#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// Hands a ranking request of the six ranking kinds to RankProxy; any other kind asks for nothing.
class RequestRankCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
