#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// Opens my page: tears the other screens down, registers my page's request command, mediator and
// proxy, and asks for the member's data, after which the main panel is made (the desktop form also
// gets its side menu).
class StartMyPageCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
