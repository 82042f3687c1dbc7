#include "runtime/display/GraphicsRaster.h"

#include "runtime/display/Graphics.h"
#include "runtime/display/RenderContext.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace rt {

namespace {

// Antialiased edges reach at most a pixel past the exact outline; one more for safety.
constexpr double EDGE_PIXELS = 2;

// Qt draws a line at most a device pixel wide with its thin-line stroker, which may blend a pixel
// more than once where segments meet: such a line kept alone would round apart from its direct draw.
bool thinLine(const Graphics::Op& op, const QTransform& within) {
    return op.pen && op.pen->widthF() * std::max(within.m11(), within.m22()) <= 1.05;
}

// The device transform's scale and its offset within a device pixel.
QTransform withinPixel(const QTransform& device) {
    return QTransform(device.m11(), 0, 0, device.m22(), device.dx() - std::floor(device.dx()),
                      device.dy() - std::floor(device.dy()));
}

// The bounding box of the pixels where two kept images (placed at their origins) differ; outside an
// image its pixels are transparent.
QRect differingPixels(const QImage& a, QPoint aAt, const QImage& b, QPoint bAt) {
    const QRect inA(aAt, a.size()), inB(bAt, b.size());
    const QRect both = inA | inB;
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int y = both.top(); y <= both.bottom(); ++y) {
        auto row = [y](const QImage& image, const QRect& in) {
            return y >= in.top() && y <= in.bottom() ? reinterpret_cast<const QRgb*>(image.constScanLine(y - in.top())) : nullptr;
        };
        const QRgb* rowA = row(a, inA);
        const QRgb* rowB = row(b, inB);
        // Like images of like shapes mostly share their place: a whole row is compared at once.
        if (rowA && rowB && inA.left() == inB.left() && inA.width() == inB.width() &&
            std::memcmp(rowA, rowB, size_t(inA.width()) * sizeof(QRgb)) == 0)
            continue;
        auto at = [](const QRgb* line, const QRect& in, int x) {
            return line && x >= in.left() && x <= in.right() ? line[x - in.left()] : 0u;
        };
        int x = both.left();
        while (x <= both.right() && at(rowA, inA, x) == at(rowB, inB, x)) ++x;
        if (x > both.right()) continue;
        int last = both.right();
        while (at(rowA, inA, last) == at(rowB, inB, last)) --last;
        left = std::min(left, x);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

void GraphicsRaster::clear() {
    m_hints = -1;
    m_built = false;
    m_layers.clear();
    m_seenPaint = 0;
}

void GraphicsRaster::seen(const RenderContext& ctx) {
    if (!ctx.paint) return; // another drawing (a whole render, a bitmap's) says nothing of the screen
    m_seenPaint = ctx.paint;
    m_seenDevice = ctx.device;
}

bool GraphicsRaster::allKept() const {
    return std::none_of(m_layers.begin(), m_layers.end(), [](const Layer& l) { return l.image.isNull(); });
}

std::optional<QRect> GraphicsRaster::changedPixels(const Graphics& before, const Graphics& after, quint64 paint,
                                                   const QTransform& device) {
    GraphicsRaster& was = before.m_raster;
    GraphicsRaster& now = after.m_raster;
    if (paint == 0 || was.m_seenPaint != paint || was.m_seenDevice != device) return std::nullopt;
    if (!was.m_built) was.build(before);
    if (now.m_within != was.m_within || now.m_hints != was.m_hints) {
        now.clear();
        now.m_within = was.m_within;
        now.m_hints = was.m_hints;
    }
    if (!now.m_built) now.build(after);
    if (!was.allKept() || !now.allKept()) return std::nullopt;
    QRect changed;
    for (size_t i = 0; i < std::max(was.m_layers.size(), now.m_layers.size()); ++i) {
        static const Layer none;
        const Layer& a = i < was.m_layers.size() ? was.m_layers[i] : none;
        const Layer& b = i < now.m_layers.size() ? now.m_layers[i] : none;
        changed |= differingPixels(a.image, a.origin, b.image, b.origin);
    }
    return changed.translated(int(std::floor(device.dx())), int(std::floor(device.dy())));
}

bool GraphicsRaster::draw(const Graphics& graphics, const RenderContext& ctx) {
    const QTransform& device = ctx.device;
    if (ctx.opacity < 1 || ctx.clipPath || device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
        clear();
        return false;
    }
    QPainter& painter = *ctx.painter;
    const double wholeX = std::floor(device.dx()), wholeY = std::floor(device.dy());
    const QTransform within = withinPixel(device);
    const int hints = int(painter.renderHints());
    if (within != m_within || hints != m_hints) {
        clear(); // a new scale or place within a pixel: drawn directly until it is seen again
        m_within = within;
        m_hints = hints;
        seen(ctx);
        return false;
    }
    seen(ctx);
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
