#pragma once

#include "app/view/info/StudyInfo.h"

namespace zel {

// The statistics screen's desktop form: the desktop statistics page (StudyInfoPageDesktop, today's
// and the week's counts side by side), or the shared ranking page fitted beside the left menu. The
// way to the rankings and elsewhere is the left menu; the screen takes no wheel.
class StudyInfoDesktop : public StudyInfo {
protected:
    std::shared_ptr<korvane7::Section> newStudyPage(const InfoData& data) override;
    void placeRankPage(RankinfoPage& page) override;
};

} // namespace zel
