#pragma once

#include "runtime/display/BitmapFilter.h"

#include <array>

namespace rt {

// A 4 x 5 matrix on straight (not premultiplied) RGBA: each output channel is a weighted sum of
// R, G, B, A (0..255) plus an offset. Used to grey out disabled things.
class ColorMatrixFilter : public BitmapFilter {
public:
    using Matrix = std::array<double, 20>;
    explicit ColorMatrixFilter(Matrix matrix = identity()) : matrix(matrix) {}
    static Matrix identity();
    // Luminance weights in every colour channel.
    static Matrix greyscale();
    QMarginsF margins(double) const override { return {}; }
    void apply(QImage& layer, double scale) const override;

    Matrix matrix;
};

} // namespace rt
