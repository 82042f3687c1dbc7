#include "app/view/info/StudyInfoDesktop.h"

#include "app/model/ZelCtrl.h"
#include "app/view/info/RankinfoPage.h"
#include "app/view/info/StudyInfoPageDesktop.h"

namespace zel {

namespace {

// The area right of the left menu and below the bar, where the phone-drawn ranking page is fitted.
constexpr double AREA_LEFT = 300;
constexpr double AREA_TOP = 55;
constexpr double PHONE_WIDTH = 750;
constexpr double PHONE_HEIGHT = 1334;

} // namespace

std::shared_ptr<korvane7::Section> StudyInfoDesktop::newStudyPage(const InfoData& data) {
    auto page = std::make_shared<StudyInfoPageDesktop>();
    addChild(page);
    page->setData(data);
    return page;
}

void StudyInfoDesktop::placeRankPage(RankinfoPage& page) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    const double height = ctrl.appHei - AREA_TOP;
    const double scale = height / PHONE_HEIGHT;
    page.setScale(scale);
    page.setPosition(AREA_LEFT + (ctrl.appWid - AREA_LEFT - PHONE_WIDTH * scale) / 2, AREA_TOP);
}

} // namespace zel
