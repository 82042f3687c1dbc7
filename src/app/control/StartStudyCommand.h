#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// START_STUDY (body: a StudyRequestData): tears every screen down, registers the study row of
// ScreenTable (its commands, the study screen, a new StudyProxy) and starts a default study of one
// lesson or a long-term study of every lesson. The study screen is StudyMediator (tests may put
// another in through ScreenTable::replaceMediator).
class StartStudyCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
