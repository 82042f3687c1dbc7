#pragma once

#include <QTransform>

class QPainter;

namespace rt {

// What an object needs to draw its own content: the painter (already set to the object's device
// transform and opacity) and that transform, for content that caches device-sized images.
struct RenderContext {
    QPainter* painter = nullptr;
    QTransform device;
    double opacity = 1;
    bool clipPath = false; // a clip path (a shaped mask) is in force, not only rectangles
};

} // namespace rt
