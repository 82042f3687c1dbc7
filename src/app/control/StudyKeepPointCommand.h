#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// STUDY_KEEP_POINT (body: a point reason code as text): keeps the reason for the next point save
// and adds its points to today's and the total figures shown meanwhile.
class StudyKeepPointCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
