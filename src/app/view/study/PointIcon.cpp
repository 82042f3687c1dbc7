/*
 * Shows a point value at a given place and disposes of itself when its one-shot timer fires.
 */
#include "app/view/study/PointIcon.h"

#include "korvane7/system/Log.h"

namespace zel {

PointIcon::PointIcon(int value, int x, int y) : SymbolView(QStringLiteral("PointIcon")), m_value(value) {
    setMouseEnabled(false);
    setMouseChildren(false);
    auto number = part<rt::MovieClip>(QStringLiteral("numberMc"));
    // The value doubles as the frame number, and frames count from 1, so 0 hides the icon instead.
    if (value == 0) setVisible(false);
    else number->gotoAndStop(value);
    setX(x);
    setY(y);
    korvane7::Log::send(QStringLiteral("PointIcon : %1/%2/%3").arg(value).arg(x).arg(y));
    m_leave = rt::TimerHandle::timeout(LIFE_MS, [this] { dispose(); }, this);
}

void PointIcon::dispose() {
    // Dropped first so that the timer cannot fire on an icon disposed of early.
    m_leave.reset();
    SymbolView::dispose();
}

} // namespace zel
