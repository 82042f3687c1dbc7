#pragma once

#include "app/Zel.h"

#include <QRect>

namespace zel {

// The document class of the desktop build: the desktop platform, the desktop form of every screen,
// and a window that shows the whole desktop stage.
class ZelDesktopMain : public Zel {
public:
    ZelDesktopMain();

    // The window's client area in a screen's available area: the 1280 x 960 stage at its own size
    // when it fits, else scaled down with its aspect kept; centred in the area.
    static QRect fitWindow(const QRect& available);

    // Starts the application; the document must be shared-owned and on the stage. Sets windowHei
    // of ZelCtrl from the fitted window.
    void start(const QRect& available);

    QRect windowRect() const { return m_window; }

private:
    QRect m_window;
};

} // namespace zel
