#include "runtime/display/Bitmap.h"

#include "runtime/display/RenderContext.h"

#include <QPainter>

namespace rt {

namespace {
QImage prepared(QImage image) {
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}
} // namespace

Bitmap::Bitmap(QImage image, bool smoothing) : m_image(prepared(std::move(image))), m_smoothing(smoothing) {}

void Bitmap::setBitmapData(QImage image) {
    m_image = prepared(std::move(image));
    invalidate();
}

void Bitmap::setSmoothing(bool v) {
    m_smoothing = v;
    invalidate();
}

void Bitmap::paintContent(const RenderContext& ctx) const {
    ctx.painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smoothing);
    ctx.painter->drawImage(QPointF(0, 0), m_image);
}

} // namespace rt
