/*
 * Sizes and centres the desktop window, then starts the application in its desktop form. The
 * constructor sets the platform in ZelCtrl, and start() stores the window's height there before
 * handing over to the shared start.
 */
#include "app/ZelDesktopMain.h"

#include "app/AppForm.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/PhoneStandIn.h"
#include "runtime/display/MovieClip.h"
#include "korvane7/consts/ApplicationBaseType.h"

#include <algorithm>
#include <cmath>

namespace zel {

ZelDesktopMain::ZelDesktopMain() {
    // The build fixes the platform before anything reads it.
    ZelCtrl::gi().applicationBaseType = korvane7::ApplicationBaseType::DESKTOP;
}

QRect ZelDesktopMain::fitWindow(const QRect& available) {
    constexpr AppForm form = AppForm::desktop();
    // An area of 1280 x 720 gives min(1, 1, 0.75) = 0.75, so the window is 960 x 720 and starts
    // 160 from the left.
    const double scale = std::min({1.0, available.width() / form.stageWidth, available.height() / form.stageHeight});
    const int width = std::max(1, static_cast<int>(std::floor(form.stageWidth * scale)));
    const int height = std::max(1, static_cast<int>(std::floor(form.stageHeight * scale)));
    const int x = available.x() + std::max(0, (available.width() - width) / 2);
    const int y = available.y() + std::max(0, (available.height() - height) / 2);
    return {x, y, width, height};
}

void ZelDesktopMain::start(const QRect& available) {
    m_window = fitWindow(available);
    if (logoMc) PhoneStandIn::fit(*logoMc, AppForm::desktop()); // the phone's intro art, centred
    // Set before startApplication, because that call already sends INIT.
    ZelCtrl::gi().windowHei = m_window.height();
    startApplication(QStringLiteral("ZelDesktopMain"), AppForm::desktop());
}

} // namespace zel
