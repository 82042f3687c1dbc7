#pragma once

#include "app/view/info/StudyInfo.h"

namespace zel {

// The statistics screen's phone form: its statistics page (StudyInfoPage, with the today/days switch
// and the way to the rankings); the ranking page stands as drawn. The back key and both back buttons
// lead to the main menu.
class StudyInfoMobile : public StudyInfo {
protected:
    std::shared_ptr<korvane7::Section> newStudyPage(const InfoData& data) override;
};

} // namespace zel
