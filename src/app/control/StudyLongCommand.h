#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// STUDY_LONG: resets the study and loads every long-term card of the member, with the long-term flow.
class StudyLongCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
