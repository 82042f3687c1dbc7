/*
 * Supplies the phone's statistics page, added to this view before its data is set.
 */
#include "app/view/info/StudyInfoMobile.h"

#include "app/view/info/StudyInfoPage.h"

namespace zel {

std::shared_ptr<korvane7::Section> StudyInfoMobile::newStudyPage(const InfoData& data) {
    auto page = std::make_shared<StudyInfoPage>();
    addChild(page);
    page->setData(data);
    return page;
}

} // namespace zel
