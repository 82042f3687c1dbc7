#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// STUDY_STAND_WAVE: decides what follows a wave: a level-up, the end of the lesson, the daily aim
// reached, or the next wave (review or study).
class StudyStandWaveCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
