#include "app/model/module/StudyModeSetting.h"

#include "app/ZelCtrl.h"
#include "app/consts/UrlList.h"
#include "korvane7/net/DataStation.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/net/Variable.h"

namespace zel {

void StudyModeSetting::saveRequestStudyMode(unsigned mode) {
    korvane7::Variable variables;
    variables.setValue(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx);
    variables.setValue(QStringLiteral("StudyModeCd"), mode);
    variables.addDate();
    // The slot is emptied so that no later reader takes this reply for its own.
    korvane7::DataSubway::startSubway(UrlList::STUDY_MODE, variables, [] { korvane7::DataStation::gi().getData(); });
}

} // namespace zel
