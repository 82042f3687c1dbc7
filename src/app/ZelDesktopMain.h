#pragma once

#include "app/Zel.h"

#include <QRect>

namespace zel {

// The document class of the desktop build: the desktop platform, the desktop form of every screen,
// and a window fitted to the screen.
class ZelDesktopMain : public Zel {
public:
    ZelDesktopMain();

    // The window for a screen of `screenHeight` pixels whose title bar takes `titleBarPercent` of
    // the window's height: 750 x 1334 on a screen taller than that, else the screen height less 100
    // with the width scaled to match, at (0, 0).
    static QRect fitWindow(int screenHeight, double titleBarPercent = 0);

    // Starts the application; the document must be shared-owned and on the stage. Sets windowHei
    // of ZelCtrl from the fitted window.
    void start(int screenHeight, double titleBarPercent = 0);

    QRect windowRect() const { return m_window; }

    std::shared_ptr<rt::MovieClip> logoMc;

private:
    QRect m_window;
};

} // namespace zel
