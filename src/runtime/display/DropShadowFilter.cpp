/*
 * Renders a drop shadow by tinting and blurring the layer's silhouette, shifting it by offset and
 * composing it with the layer in a new image. margins and apply share offset and the same blur
 * sizes, so the room reserved matches what is drawn; the layer must already include it, since
 * apply keeps its size.
 */
#include "runtime/display/DropShadowFilter.h"

#include <QPainter>
#include <QtMath>
#include <cmath>

namespace rt {

DropShadowFilter::DropShadowFilter(double distance, double angle, quint32 color, double alpha, double blurX,
                                   double blurY, double strength, int quality, bool inner, bool knockout,
                                   bool hideObject)
    : distance(distance), angle(angle), color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength),
      quality(quality), inner(inner), knockout(knockout), hideObject(hideObject) {}

// The shift is added on both sides, whatever its direction. An inner shadow needs no extra room.
QMarginsF DropShadowFilter::margins(double scale) const {
    if (inner) return {};
    const double q = passes(quality);
    const QPointF d = offset(scale);
    const double h = blurSize(blurX) * scale * q + std::abs(d.x()), v = blurSize(blurY) * scale * q + std::abs(d.y());
    return QMarginsF(h, v, h, v);
}

// With y pointing down, angle 90, distance 4 and scale 2 give a shift of 8 pixels downwards.
QPointF DropShadowFilter::offset(double scale) const {
    const double d = finite(distance, 1000), a = qDegreesToRadians(finite(angle, 360));
    return QPointF(d * std::cos(a) * scale, d * std::sin(a) * scale);
}

void DropShadowFilter::apply(QImage& layer, double scale) const {
    // The shadow is the blurred silhouette (inside: of the outside), moved along the angle.
    QImage shadow = silhouette(layer, color, alpha, blurSize(blurX) * scale, blurSize(blurY) * scale, strength, quality, inner);
    const QPointF offset = this->offset(scale);
    QImage out(layer.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    if (inner) {
        if (!hideObject && !knockout) p.drawImage(0, 0, layer);
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.drawImage(offset, shadow);
    } else {
        p.drawImage(offset, shadow);
        // Knockout cuts the object's shape out of the shadow and takes precedence over hideObject,
        // which leaves the shadow whole.
        if (knockout) {
            p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            p.drawImage(0, 0, layer);
        } else if (!hideObject) {
            p.drawImage(0, 0, layer);
        }
    }
    // Qt deep-copies an image that is still being painted; ending first lets the assignment share
    // the pixels.
    p.end();
    layer = out;
}

} // namespace rt
