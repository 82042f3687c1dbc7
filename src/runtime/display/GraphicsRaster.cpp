#include "runtime/display/GraphicsRaster.h"

#include "runtime/display/Graphics.h"
#include "runtime/display/RenderContext.h"

#include <QPainter>
#include <cmath>

namespace rt {

namespace {
// Antialiased edges reach at most a pixel past the exact outline; one more for safety.
constexpr double EDGE_PIXELS = 2;

// Qt draws a line at most a device pixel wide with its thin-line stroker, which may blend a pixel
// more than once where segments meet: such a line kept alone would round apart from its direct draw.
bool thinLine(const Graphics::Op& op, const QTransform& within) {
    return op.pen && op.pen->widthF() * std::max(within.m11(), within.m22()) <= 1.05;
}
} // namespace

void GraphicsRaster::clear() {
    m_hints = -1;
    m_built = false;
    m_layers.clear();
}

bool GraphicsRaster::draw(const Graphics& graphics, const RenderContext& ctx) {
    const QTransform& device = ctx.device;
    if (ctx.opacity < 1 || ctx.clipPath || device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
        clear();
        return false;
    }
    QPainter& painter = *ctx.painter;
    const double wholeX = std::floor(device.dx()), wholeY = std::floor(device.dy());
    const QTransform within(device.m11(), 0, 0, device.m22(), device.dx() - wholeX, device.dy() - wholeY);
    const int hints = int(painter.renderHints());
    if (within != m_within || hints != m_hints) {
        clear(); // a new scale or place within a pixel: drawn directly until it is seen again
        m_within = within;
        m_hints = hints;
        return false;
    }
    if (!m_built) build(graphics);
    size_t layer = 0;
    bool direct = false; // the painter holds the device transform
    painter.resetTransform();
    graphics.forEachOp([&](const Graphics::Op& op) {
        const Layer& kept = m_layers[layer++];
        if (kept.image.isNull()) {
            if (!direct) painter.setTransform(device);
            direct = true;
            op.draw(painter);
            return;
        }
        if (direct) painter.resetTransform();
        direct = false;
        painter.drawImage(QPoint(int(wholeX) + kept.origin.x(), int(wholeY) + kept.origin.y()), kept.image);
    });
    painter.setTransform(device);
    return true;
}

void GraphicsRaster::build(const Graphics& graphics) {
    m_layers.clear();
    graphics.forEachOp([&](const Graphics::Op& op) {
        Layer kept;
        if (!op.cheap && !thinLine(op, m_within)) {
            const QRect pixels = m_within.mapRect(op.bounds).adjusted(-EDGE_PIXELS, -EDGE_PIXELS, EDGE_PIXELS, EDGE_PIXELS).toAlignedRect();
            if (!pixels.isEmpty() && qint64(pixels.width()) * pixels.height() <= MAX_KEPT_PIXELS) {
                QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter p(&image);
                p.setRenderHints(QPainter::RenderHints(m_hints));
                p.setTransform(m_within * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
                op.draw(p);
                p.end();
                kept = {std::move(image), pixels.topLeft()};
            }
        }
        m_layers.push_back(std::move(kept));
    });
    m_built = true;
}

} // namespace rt
