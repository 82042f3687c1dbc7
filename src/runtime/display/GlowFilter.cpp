#include "runtime/display/GlowFilter.h"

#include <QPainter>
#include <algorithm>

namespace rt {

namespace {
// The silhouette of the layer's alpha in one colour, blurred and strengthened.
QImage halo(const QImage& layer, quint32 color, double alpha, double blurX, double blurY, double strength,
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
    BitmapFilter::blur(mask, blurX / 2, blurY / 2, std::max(1, quality));
    const double k = std::max(0.0, strength) * std::clamp(alpha, 0.0, 1.0);
    for (int y = 0; y < mask.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            const int a = std::min(255, int(qAlpha(line[x]) * k + 0.5));
            line[x] = qRgba(r * a / 255, g * a / 255, b * a / 255, a);
        }
    }
    return mask;
}
} // namespace

GlowFilter::GlowFilter(quint32 color, double alpha, double blurX, double blurY, double strength, int quality,
                       bool inner, bool knockout)
    : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality), inner(inner),
      knockout(knockout) {}

QMarginsF GlowFilter::margins(double scale) const {
    if (inner) return {};
    const double q = std::max(1, quality);
    return QMarginsF(blurX * scale * q, blurY * scale * q, blurX * scale * q, blurY * scale * q);
}

void GlowFilter::apply(QImage& layer, double scale) const {
    QImage glow = halo(layer, color, alpha, blurX * scale, blurY * scale, strength, quality, inner);
    QImage out(layer.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    if (inner) {
        if (!knockout) p.drawImage(0, 0, layer);
        p.setCompositionMode(knockout ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_SourceAtop);
        p.drawImage(0, 0, glow);
        if (knockout) {
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, layer);
        }
    } else {
        p.drawImage(0, 0, glow);
        p.setCompositionMode(knockout ? QPainter::CompositionMode_DestinationOut : QPainter::CompositionMode_SourceOver);
        p.drawImage(0, 0, layer);
    }
    p.end();
    layer = out;
}

} // namespace rt
