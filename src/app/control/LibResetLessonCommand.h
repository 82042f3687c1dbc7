#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// Resets the member's progress in a lesson (body: the lesson index as text) through LibraryProxy.
class LibResetLessonCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
