#pragma once

#include <QTransform>
#include <QtGlobal>

class QPainter;

namespace rt {

// What an object needs to draw its own content: the painter (already set to the object's device
// transform and opacity) and that transform, for content that caches device-sized images.
struct RenderContext {
    QPainter* painter = nullptr;
    QTransform device;
    double opacity = 1;
    bool clipPath = false; // a clip path (a shaped mask) is in force, not only rectangles
    quint64 paint = 0;     // the window's paint that draws it onto its screen (0: any other drawing)
};

} // namespace rt
