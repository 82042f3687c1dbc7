#include "runtime/display/BitmapFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {

namespace {
// One box pass along a row or column of premultiplied pixels.
void boxLine(quint32* data, int count, int stride, int radius, std::vector<quint32>& scratch) {
    if (radius <= 0 || count <= 1) return;
    scratch.resize(size_t(count));
    for (int i = 0; i < count; ++i) scratch[size_t(i)] = data[i * stride];
    const int window = 2 * radius + 1;
    quint32 sum[4] = {0, 0, 0, 0};
    auto add = [&](quint32 px, int sign) {
        for (int c = 0; c < 4; ++c) sum[c] += quint32(sign) * ((px >> (8 * c)) & 0xFF);
    };
    for (int i = -radius; i <= radius; ++i) {
        if (i >= 0 && i < count) add(scratch[size_t(i)], 1);
    }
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
    const int rx = std::max(0, int(std::lround(radiusX))), ry = std::max(0, int(std::lround(radiusY)));
    const int w = image.width(), h = image.height();
    const int stride = int(image.bytesPerLine() / 4);
    auto* bits = reinterpret_cast<quint32*>(image.bits());
    std::vector<quint32> scratch;
    for (int pass = 0; pass < std::max(1, passes); ++pass) {
        if (rx > 0) for (int y = 0; y < h; ++y) boxLine(bits + y * stride, w, 1, rx, scratch);
        if (ry > 0) for (int x = 0; x < w; ++x) boxLine(bits + x, h, stride, ry, scratch);
    }
}

} // namespace rt
