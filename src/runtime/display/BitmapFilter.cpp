/*
 * Blurs images in place and builds one-coloured, blurred silhouettes from a layer's alpha. A blur
 * is a number of passes, each sliding a box sum along the rows and then along the columns, so the
 * cost per pixel hardly depends on the radius. A silhouette is filled from the alpha, sent through
 * the same blur and then coloured again from the blurred alpha. Neither step enlarges the image,
 * so a spread shows only as far as the layer has room around its content.
 */
#include "runtime/display/BitmapFilter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {

namespace {
// One box pass along a row or column of premultiplied pixels.
void boxLine(quint32* data, int count, int stride, int radius, std::vector<quint32>& scratch) {
    if (radius <= 0 || count <= 1) return;
    scratch.resize(size_t(count));
    // The line is written in place while pixels behind the current one must still leave the sum,
    // so the sums read from this untouched copy.
    for (int i = 0; i < count; ++i) scratch[size_t(i)] = data[i * stride];
    const int window = 2 * radius + 1;
    quint32 sum[4] = {0, 0, 0, 0};
    auto add = [&](quint32 px, int sign) {
        for (int c = 0; c < 4; ++c) sum[c] += quint32(sign) * ((px >> (8 * c)) & 0xFF);
    };
    for (int i = -radius; i <= radius; ++i) {
        if (i >= 0 && i < count) add(scratch[size_t(i)], 1);
    }
    // Pixels beyond the ends count as transparent but the divisor stays the full window, so edges
    // fade out. With radius 1 a lone 255 becomes 85, 85, 85.
    for (int i = 0; i < count; ++i) {
        quint32 out = 0;
        for (int c = 0; c < 4; ++c) out |= (std::min<quint32>(255, (sum[c] + quint32(window / 2)) / quint32(window)) << (8 * c));
        data[i * stride] = out;
        const int leave = i - radius, enter = i + radius + 1;
        if (leave >= 0) add(scratch[size_t(leave)], -1);
        if (enter < count) add(scratch[size_t(enter)], 1);
    }
}
} // namespace

void BitmapFilter::blur(QImage& image, double radiusX, double radiusY, int passes) {
    if (image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Radii are rounded to whole pixels; one below 0.5 becomes 0 and leaves its axis unblurred.
    const int rx = int(std::lround(blurSize(radiusX))), ry = int(std::lround(blurSize(radiusY)));
    const int w = image.width(), h = image.height();
    const int stride = int(image.bytesPerLine() / 4);
    auto* bits = reinterpret_cast<quint32*>(image.bits());
    std::vector<quint32> scratch;
    for (int pass = 0, count = BitmapFilter::passes(passes); pass < count; ++pass) {
        if (rx > 0) for (int y = 0; y < h; ++y) boxLine(bits + y * stride, w, 1, rx, scratch);
        if (ry > 0) for (int x = 0; x < w; ++x) boxLine(bits + x, h, stride, ry, scratch);
    }
}

// The silhouette of the layer's alpha in one colour, blurred and strengthened.
QImage BitmapFilter::silhouette(const QImage& layer, quint32 color, double alpha, double blurX, double blurY, double strength,
            int quality, bool inverse) {
    QImage mask(layer.size(), QImage::Format_ARGB32_Premultiplied);
    const int r = int((color >> 16) & 0xFF), g = int((color >> 8) & 0xFF), b = int(color & 0xFF);
    for (int y = 0; y < layer.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const int a = inverse ? 255 - qAlpha(src[x]) : qAlpha(src[x]);
            dst[x] = qRgba(r * a / 255, g * a / 255, b * a / 255, a);
        }
    }
    blur(mask, blurSize(blurX) / 2, blurSize(blurY) / 2, quality);
    const double k = strengthOf(strength) * std::clamp(finite(alpha, 1), 0.0, 1.0);
    for (int y = 0; y < mask.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            const int a = std::min(255, int(qAlpha(line[x]) * k + 0.5));
            // Colour is computed afresh from the new alpha, which keeps it premultiplied (no
            // channel above alpha) after the strength has raised or cut that alpha.
            line[x] = qRgba(r * a / 255, g * a / 255, b * a / 255, a);
        }
    }
    return mask;
}

} // namespace rt
