#include "runtime/display/Bitmap.h"

#include "runtime/display/RenderContext.h"

#include <QPainter>
#include <cmath>

namespace rt {

namespace {
// A scaled copy larger than this (a picture blown up far) is not kept.
constexpr qint64 MAX_SCALED_PIXELS = qint64(2048) * 2048;

QImage prepared(QImage image) {
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}
} // namespace

Bitmap::Bitmap(QImage image, bool smoothing) : m_image(prepared(std::move(image))), m_smoothing(smoothing) {}

void Bitmap::setBitmapData(QImage image) {
    m_image = prepared(std::move(image));
    m_scaled = {};
    invalidate();
}

void Bitmap::setSmoothing(bool v) {
    m_smoothing = v;
    invalidate();
}

void Bitmap::paintContent(const RenderContext& ctx) const {
    if (drawScaled(ctx)) return;
    ctx.painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smoothing);
    ctx.painter->drawImage(QPointF(0, 0), m_image);
}

bool Bitmap::drawScaled(const RenderContext& ctx) const {
    // Only where the kept pixels are the very pixels a direct draw gives: a smoothed, opaque draw
    // scaled without turning or flipping. (A draw at partial opacity rounds differently; a plain
    // move is cheap.)
    const QTransform& device = ctx.device;
    if (!m_smoothing || ctx.opacity < 1 || device.type() != QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
        m_scaled = {};
        return false;
    }
    const double wholeX = std::floor(device.dx()), wholeY = std::floor(device.dy());
    const QTransform within(device.m11(), 0, 0, device.m22(), device.dx() - wholeX, device.dy() - wholeY);
    QPainter& painter = *ctx.painter;
    const int hints = int(painter.renderHints() | QPainter::SmoothPixmapTransform);
    if (m_scaled.image.isNull() || m_scaled.source != m_image.cacheKey() || m_scaled.within != within || m_scaled.hints != hints) {
        const QRect pixels = within.mapRect(QRectF(m_image.rect())).toAlignedRect();
        if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > MAX_SCALED_PIXELS) {
            m_scaled = {};
            return false;
        }
        QImage scaled(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        scaled.fill(Qt::transparent);
        QPainter p(&scaled);
        p.setRenderHints(QPainter::RenderHints(hints));
        p.setTransform(within * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        p.drawImage(QPointF(0, 0), m_image);
        p.end();
        m_scaled = {std::move(scaled), m_image.cacheKey(), within, hints, pixels.topLeft()};
    }
    painter.resetTransform(); // the renderer sets each object's transform before it draws
    painter.drawImage(QPoint(int(wholeX) + m_scaled.origin.x(), int(wholeY) + m_scaled.origin.y()), m_scaled.image);
    return true;
}

} // namespace rt
