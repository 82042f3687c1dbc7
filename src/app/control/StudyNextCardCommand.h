#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// STUDY_NEXT_CARD: deals the next card of the wave, or ends the wave when none is left.
class StudyNextCardCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
