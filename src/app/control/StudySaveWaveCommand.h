#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// STUDY_SAVE_WAVE: uploads a finished wave of a default study; the next wave follows the save.
class StudySaveWaveCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
