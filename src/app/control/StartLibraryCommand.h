#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// Opens the lesson library: tears the other screens down, registers the library's commands,
// mediator and proxy, and shows the category page (the desktop form also gets its side menu).
class StartLibraryCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
