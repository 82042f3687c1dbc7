#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// STUDY_CHECK_ANSWER: applies the answer a template left on the card on screen (or on the linked
// bundle): the card moves between decks, gets its time and log entries, is buffered for upload and
// slides out.
class StudyCheckAnswerCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
