#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// MESSAGE_OPEN (the main menu's note button, or the menu itself when new notes wait): asks the
// session proxy for the notes, whose answer has the shell open the notes box.
class StartMessageCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
