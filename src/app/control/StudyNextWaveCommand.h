#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// STUDY_NEXT_WAVE: puts up the wave-ready screen while the flow collects the wave, unless the
// member must first give a phone number.
class StudyNextWaveCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
