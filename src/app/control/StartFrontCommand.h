#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// START_FRONT: the main menu, built afresh on every arrival (after login, from every screen's back
// action). Tears the other screens down, puts the default background up, registers the menu's
// mediator (which hands its view to the shell), has it build the panel, forgets the library's
// remembered selection (and a guest's lesson, so the guest's study button always asks for one) and
// closes up to two loading marks the way here left open. The menu asks the service nothing.
class StartFrontCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
