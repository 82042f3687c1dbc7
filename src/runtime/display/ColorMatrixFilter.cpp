/*
 * Recolours a layer pixel by pixel through a matrix of four rows of five numbers. Each pixel is
 * taken out of premultiplied form, multiplied, clamped to 0..255 and premultiplied again with its
 * new alpha.
 */
#include "runtime/display/ColorMatrixFilter.h"

#include <algorithm>

namespace rt {

ColorMatrixFilter::Matrix ColorMatrixFilter::identity() {
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

ColorMatrixFilter::Matrix ColorMatrixFilter::greyscale() {
    // The weights add up to 1, so white stays white and greys keep their level.
    const double r = 0.3086, g = 0.6094, b = 0.0820;
    return {r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0};
}

void ColorMatrixFilter::apply(QImage& layer, double) const {
    if (layer.format() != QImage::Format_ARGB32_Premultiplied)
        layer = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto& m = matrix;
    for (int y = 0; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            // A clear pixel has only zeros as input, so its new alpha is the alpha row's offset;
            // at 0 or less it stays clear.
            if (a == 0 && m[19] <= 0) continue;
            const double in[4] = {a ? qRed(px) * 255.0 / a : 0, a ? qGreen(px) * 255.0 / a : 0,
                                  a ? qBlue(px) * 255.0 / a : 0, double(a)};
            double out[4];
            for (int c = 0; c < 4; ++c) {
                const double* row = &m[size_t(c * 5)];
                out[c] = std::clamp(finite(row[0] * in[0] + row[1] * in[1] + row[2] * in[2] + row[3] * in[3] + row[4], 255.0), 0.0, 255.0);
            }
            // Colour 200 with a new alpha of 127.5 is stored as 100.
            const double oa = out[3] / 255.0;
            line[x] = qRgba(int(out[0] * oa + 0.5), int(out[1] * oa + 0.5), int(out[2] * oa + 0.5), int(out[3] + 0.5));
        }
    }
}

} // namespace rt
