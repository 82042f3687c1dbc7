#pragma once

#include "mvc/Notification.h"
#include "mvc/SimpleCommand.h"

namespace zel {

struct ScreenRow;

// Tears down everything of every screen but the one about to be built (body: its ContentsType code)
// and leaves the shell's key mode for it; NONE also shuts the shell and the run's own registrations
// down. The screens and their parts come from ScreenTable, in its order; within a screen the order
// is: its first steps, commands, proxies, dispose notification, mediators, its last steps.
class RemoveMvcCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;

private:
    void tearDown(const ScreenRow& row, unsigned code);
};

} // namespace zel
