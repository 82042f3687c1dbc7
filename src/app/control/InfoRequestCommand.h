#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// The statistics screen's requests by kind: the statistics, or one of the day's and the week's
// ranking lists (the all-time kinds send nothing).
class InfoRequestCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
