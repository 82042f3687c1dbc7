#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// STUDY_DATALOAD_FIN: the cards and the aim are loaded; asks for an aim or stands the first wave.
class StudyDataLoadFinCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
