/*
 * Records vector drawing as a list of items, each a path with the fill and line style in force
 * when it was started. Style calls only mark that a new item is due; the next shape opens it
 * through current. Shape calls end in changed, which drops the cached bounds and raster and
 * notifies the owner. Painting, bounds and hit tests all read the same items.
 */
#include "runtime/display/Graphics.h"

#include "runtime/display/RenderContext.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>

namespace rt {

namespace {
// Bits above the 24 colour bits are dropped. A non-finite alpha counts as opaque, and others are
// clamped to 0 to 1.
QColor colorOf(quint32 rgb, double alpha) {
    QColor c = QColor::fromRgb(QRgb(rgb & 0xFFFFFF));
    c.setAlphaF(float(std::clamp(std::isfinite(alpha) ? alpha : 1.0, 0.0, 1.0)));
    return c;
}
} // namespace

// Must follow each change to the items, or bounds and the raster would keep showing the old
// drawing.
void Graphics::changed() {
    m_boundsDirty = true;
    m_raster.clear();
    if (m_changed) m_changed();
}

void Graphics::clear() {
    m_items.clear();
    m_fillOn = m_lineOn = false;
    m_newItem = true;
    m_pen_at = {};
    m_needMove = false;
    changed();
}

// Nothing visible changes until a shape is drawn, so changed is not called here.
void Graphics::beginFill(quint32 rgb, double alpha) {
    m_fillOn = true;
    m_fill = colorOf(rgb, alpha);
    m_newItem = true;
}

void Graphics::endFill() {
    m_fillOn = false;
    m_newItem = true;
}

void Graphics::lineStyle(double thickness, quint32 rgb, double alpha) {
    // Zero, negative or non-finite thickness switches the line off.
    m_lineOn = std::isfinite(thickness) && thickness > 0;
    if (m_lineOn) {
        m_pen = QPen(colorOf(rgb, alpha), thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }
    m_newItem = true;
}

void Graphics::startItem() {
    Item item;
    // With the odd-even rule, a rectangle drawn inside another under the same fill leaves a hole.
    item.path.setFillRule(Qt::OddEvenFill);
    item.filled = m_fillOn;
    item.fill = m_fill;
    item.stroked = m_lineOn;
    item.pen = m_pen;
    m_items.push_back(std::move(item));
    m_newItem = false;
}

// Opening items late means style changes without a shape leave no empty items behind. The
// reference lasts only until another item is added, since the vector may move its contents.
Graphics::Item& Graphics::current() {
    if (m_newItem || m_items.empty()) startItem();
    return m_items.back();
}

Graphics::Item& Graphics::currentAtPen() {
    Item& item = current();
    if (m_needMove || item.path.elementCount() == 0) item.path.moveTo(m_pen_at);
    m_needMove = false;
    return item;
}

void Graphics::moveTo(double x, double y) {
    m_pen_at = QPointF(x, y);
    m_needMove = true;
}

void Graphics::lineTo(double x, double y) {
    m_pen_at = QPointF(x, y);
    Item& item = currentAtPen();
    item.path.lineTo(m_pen_at);
    item.singleRect = false;
    changed();
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    m_pen_at = QPointF(ax, ay);
    Item& item = currentAtPen();
    item.path.quadTo(QPointF(cx, cy), m_pen_at);
    item.singleRect = false;
    changed();
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    m_pen_at = QPointF(ax, ay);
    Item& item = currentAtPen();
    item.path.cubicTo(QPointF(c1x, c1y), QPointF(c2x, c2y), m_pen_at);
    item.singleRect = false;
    changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    Item& item = current();
    // Read before the rectangle is added: a second one in the same item makes it no longer a
    // single rectangle.
    const bool first = item.path.elementCount() == 0;
    item.path.addRect(QRectF(x, y, w, h));
    item.singleRect = first;
    m_pen_at = QPointF(x, y);
    changed();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // A negative eh copies ew. Both are full corner diameters, so 10 gives a radius of 5.
    if (eh < 0) eh = ew;
    if (ew <= 0 && eh <= 0) return drawRect(x, y, w, h);
    current().path.addRoundedRect(QRectF(x, y, w, h), ew / 2, eh / 2);
    current().singleRect = false;
    m_pen_at = QPointF(x, y);
    changed();
}

void Graphics::drawCircle(double x, double y, double radius) {
    current().path.addEllipse(QPointF(x, y), radius, radius);
    current().singleRect = false;
    changed();
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    current().path.addEllipse(QRectF(x, y, w, h));
    current().singleRect = false;
    changed();
}

void Graphics::drawPath(const QPainterPath& path) {
    current().path.addPath(path);
    current().singleRect = false;
    changed();
}

// Items with neither fill nor line do not count. A line reaches half its width beyond the path:
// width 4 adds 2 on each side.
QRectF Graphics::bounds() const {
    if (!m_boundsDirty) return m_bounds;
    QRectF r;
    bool any = false;
    for (const auto& item : m_items) {
        if (!item.filled && !item.stroked) continue;
        QRectF b = item.path.boundingRect();
        if (item.stroked) {
            const double h = item.pen.widthF() / 2;
            b.adjust(-h, -h, h, h);
        }
        r = any ? r.united(b) : b;
        any = true;
    }
    m_bounds = r;
    m_boundsDirty = false;
    return r;
}

// The cached bounds reject most misses cheaply, before any stroke outline has to be built.
bool Graphics::hit(QPointF p) const {
    if (!bounds().contains(p)) return false;
    for (const auto& item : m_items) {
        if (item.filled && item.path.contains(p)) return true;
        if (item.stroked) {
            QPainterPathStroker stroker(item.pen);
            if (stroker.createStroke(item.path).contains(p)) return true;
        }
    }
    return false;
}

// cheap may be set only for a path that fills its bounding rectangle, because that rectangle is
// all that gets painted.
void Graphics::Op::draw(QPainter& painter) const {
    if (pen) painter.strokePath(*path, *pen);
    else if (cheap) painter.fillRect(path->boundingRect(), *fill);
    else painter.fillPath(*path, *fill);
}

void Graphics::paint(QPainter& painter) const {
    forEachOp([&](const Op& op) { op.draw(painter); });
}

// When the raster declines to draw, the items are painted directly as vectors.
void Graphics::paint(const RenderContext& ctx) const {
    if (!m_raster.draw(*this, ctx)) paint(*ctx.painter);
}

QPainterPath Graphics::fillArea() const {
    QPainterPath area;
    for (const auto& item : m_items) {
        if (item.filled) area.addPath(item.path);
        if (item.stroked) area.addPath(QPainterPathStroker(item.pen).createStroke(item.path));
    }
    return area;
}

// The rectangle must be the sole item, filled and without a line, as a line would reach outside
// it. The out pointer may be null when only the answer matters, and it is left untouched on false.
bool Graphics::isSingleRect(QRectF* rect) const {
    if (m_items.size() != 1 || !m_items[0].singleRect || !m_items[0].filled || m_items[0].stroked) return false;
    if (rect) *rect = m_items[0].path.boundingRect();
    return true;
}

} // namespace rt
