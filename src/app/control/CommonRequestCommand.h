#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// Routes a CommonRequestData to SystemProxy by its type: the daily aim, a card error report or the
// settings string. Any other type, or another body, does nothing.
class CommonRequestCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
