#include "app/ZelDesktopMain.h"

#include "app/ZelCtrl.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"

#include <cmath>

namespace zel {

ZelDesktopMain::ZelDesktopMain() : logoMc(makeIntroLogo()) {
    // The build fixes the platform before anything reads it.
    ZelCtrl::gi().applicationBaseType = korvane7::ApplicationBaseType::DESKTOP;
    addChild(logoMc);
}

QRect ZelDesktopMain::fitWindow(int screenHeight, double titleBarPercent) {
    const int stageW = static_cast<int>(rt::Stage::DEFAULT_WIDTH);
    const int stageH = static_cast<int>(rt::Stage::DEFAULT_HEIGHT);
    if (screenHeight > stageH) return {0, 0, stageW, stageH};
    const int height = std::max(1, screenHeight - 100);
    const double width = std::floor(static_cast<double>(stageW) * height / stageH);
    // A share that is no percentage (NaN, infinite, negative, 100 or more) counts as no title bar.
    if (!(titleBarPercent >= 0 && titleBarPercent < 100)) titleBarPercent = 0;
    const int fitted = static_cast<int>(std::floor(width * (100.0 - titleBarPercent) / 100.0));
    return {0, 0, std::max(1, fitted), height};
}

void ZelDesktopMain::start(int screenHeight, double titleBarPercent) {
    m_window = fitWindow(screenHeight, titleBarPercent);
    ZelCtrl::gi().windowHei = m_window.height();
    startApplication(QStringLiteral("ZelDesktopMain"), false);
}

} // namespace zel
