#pragma once

#include <QImage>
#include <QMarginsF>
#include <algorithm>
#include <cmath>

namespace rt {

// A filter applied to the drawn image of an object (and its children). Filters work on device
// pixels: `scale` is the number of device pixels per stage pixel, so blur sizes follow the window.
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    // How far the filtered image may reach outside the object's bounds, in device pixels.
    virtual QMarginsF margins(double scale) const = 0;
    // Filters the layer in place (ARGB32_Premultiplied).
    virtual void apply(QImage& layer, double scale) const = 0;

    // Shared helper: a box blur run `passes` times (3 comes close to a Gaussian), radii in pixels.
    static void blur(QImage& image, double radiusX, double radiusY, int passes);
    // The layer's alpha (or its inverse) in one colour, blurred, times strength and alpha.
    static QImage silhouette(const QImage& layer, quint32 color, double alpha, double blurX, double blurY,
                             double strength, int quality, bool inverse);

protected:
    // Values as filters take them (they come from symbol files and code unchecked): blur sizes
    // 0..255 pixels, 1..15 passes, strength 0..255, other numbers finite; NaN counts as 0. Without
    // this a NaN or huge value reaches int conversions and a huge quality hangs the frame.
    static double blurSize(double v) { return v > 0 ? std::min(v, 255.0) : 0.0; }
    static int passes(int quality) { return std::clamp(quality, 1, 15); }
    static double strengthOf(double v) { return v > 0 ? std::min(v, 255.0) : 0.0; }
    static double finite(double v, double limit) { return std::isfinite(v) ? std::clamp(v, -limit, limit) : 0.0; }
};

} // namespace rt
