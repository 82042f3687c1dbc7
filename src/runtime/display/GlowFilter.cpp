/*
 * Renders a glow by tinting and blurring the layer's silhouette and composing it with the layer in
 * a new image of equal size. The caller must therefore have added the room given by margins
 * beforehand.
 */
#include "runtime/display/GlowFilter.h"

#include <QPainter>
#include <algorithm>

namespace rt {


GlowFilter::GlowFilter(quint32 color, double alpha, double blurX, double blurY, double strength, int quality,
                       bool inner, bool knockout)
    : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality), inner(inner),
      knockout(knockout) {}

// An inner glow stays within the shape and needs no room.
QMarginsF GlowFilter::margins(double scale) const {
    if (inner) return {};
    const double q = passes(quality);
    const double h = blurSize(blurX) * scale * q, v = blurSize(blurY) * scale * q;
    return QMarginsF(h, v, h, v);
}

void GlowFilter::apply(QImage& layer, double scale) const {
    QImage glow = silhouette(layer, color, alpha, blurSize(blurX) * scale, blurSize(blurY) * scale, strength, quality, inner);
    QImage out(layer.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    if (inner) {
        if (!knockout) p.drawImage(0, 0, layer);
        // SourceAtop confines the glow to the layer drawn just before. With knockout nothing lies
        // beneath, so the glow is painted whole and trimmed to the shape afterwards.
        p.setCompositionMode(knockout ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_SourceAtop);
        p.drawImage(0, 0, glow);
        if (knockout) {
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, layer);
        }
    } else {
        p.drawImage(0, 0, glow);
        // Knockout uses the layer as an eraser, leaving only the halo around it.
        p.setCompositionMode(knockout ? QPainter::CompositionMode_DestinationOut : QPainter::CompositionMode_SourceOver);
        p.drawImage(0, 0, layer);
    }
    p.end();
    layer = out;
}

} // namespace rt
