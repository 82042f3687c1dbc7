#pragma once

#include "mvc/Mediator.h"
#include "mvc/SimpleCommand.h"

#include <functional>
#include <memory>

namespace zel {

// START_STUDY (body: a StudyRequestData): tears every screen down, registers the study commands,
// the study screen and a new StudyProxy, and starts a default study of one lesson or a long-term
// study of every lesson.
class StartStudyCommand : public mvc::SimpleCommand {
public:
    // Makes the study screen's mediator (registered under "StudyMediator"); the study screen
    // installs it, and headless runs install a scripted screen. Without one the study runs unseen.
    using ScreenFactory = std::function<std::shared_ptr<mvc::Mediator>()>;
    static void setScreenFactory(ScreenFactory factory);

    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
