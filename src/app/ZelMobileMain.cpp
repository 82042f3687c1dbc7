#include "app/ZelMobileMain.h"

#include "runtime/display/MovieClip.h"

namespace zel {

ZelMobileMain::ZelMobileMain() : logoMc(makeIntroLogo()) {
    addChild(logoMc);
}

void ZelMobileMain::start() {
    startApplication(QStringLiteral("ZelMobileMain"), true);
}

} // namespace zel
