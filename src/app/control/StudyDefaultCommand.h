#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// STUDY_DEFAULT (body: the lesson code as text): resets the study and loads one lesson, with the
// short-term flow, or with the long-term flow when isSL was set by the caller.
class StudyDefaultCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
