#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// Opens the study statistics: tears the other screens down, registers the screen's request
// command, proxy and mediator, and asks for the statistics (or, with a request as the body, for
// that ranking list).
class StartStudyInfoCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
