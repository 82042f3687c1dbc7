/*
 * Sends the member's index and the mode, unchecked, as one dated request; a failed save does not
 * come back to the caller.
 */
#include "app/model/module/StudyModeSetting.h"

#include "app/consts/UrlList.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/ServiceRequest.h"

namespace zel {

void StudyModeSetting::saveRequestStudyMode(unsigned mode) {
    ServiceRequest(UrlList::STUDY_MODE)
        .set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx)
        .set(QStringLiteral("StudyModeCd"), mode)
        .dated()
        .sendUnowned();
}

} // namespace zel
