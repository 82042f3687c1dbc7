#pragma once

#include "runtime/display/Sprite.h"

#include <QString>

namespace korvane7 {

// A plain filled shape: a rectangle at (x, y), a circle centred at (x, y) with radius `width`, or
// nothing.
class BasicSprite : public rt::Sprite {
public:
    static inline const QString NONE = QStringLiteral("none");
    static inline const QString RECT = QStringLiteral("rect");
    static inline const QString CIRCLE = QStringLiteral("circle");

    explicit BasicSprite(const QString& kind, quint32 colour = 0xFF5300, double x = 0, double y = 0,
                         double width = 50, double height = 50);

    void dispose() { removeFromParent(); }
};

} // namespace korvane7
