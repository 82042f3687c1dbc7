#include "app/ZelMobileMain.h"

#include "runtime/display/MovieClip.h"

namespace zel {

ZelMobileMain::ZelMobileMain() : logoMc(std::make_shared<rt::MovieClip>()) {
    logoMc->setName(QStringLiteral("logoMc"));
    addChild(logoMc);
}

void ZelMobileMain::start() {
    startApplication(QStringLiteral("ZelMobileMain"), true);
}

} // namespace zel
