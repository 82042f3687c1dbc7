#include "runtime/display/Renderer.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapFilter.h"
#include "runtime/display/RenderContext.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace rt {

namespace {

// The drawn area of a mask in stage space. The mask's own visibility does not matter (a mask is
// never drawn); its invisible descendants add nothing.
void collectMaskArea(const DisplayObject& o, const QTransform& concat, QPainterPath& out, bool top = true) {
    if (!top && !o.visible()) return;
    if (auto* s = dynamic_cast<const Shape*>(&o)) {
        out.addPath(concat.map(s->graphics().fillArea()));
    } else if (auto* sp = dynamic_cast<const Sprite*>(&o)) {
        if (!sp->graphics().empty()) out.addPath(concat.map(sp->graphics().fillArea()));
    } else if (o.hasContent()) {
        QPainterPath box;
        box.addRect(o.contentBounds());
        out.addPath(concat.map(box));
    }
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (const auto& child : c->children()) collectMaskArea(*child, child->concatIn(concat), out, false);
    }
}

// Single rectangle masks (the usual scroll viewport) clip by rectangle, which is much cheaper.
bool maskRect(const DisplayObject& mask, const QTransform& concat, QRectF& rect) {
    if (concat.type() > QTransform::TxScale) return false;
    const Graphics* g = nullptr;
    if (auto* s = dynamic_cast<const Shape*>(&mask)) g = &s->graphics();
    else if (auto* sp = dynamic_cast<const Sprite*>(&mask); sp && sp->numChildren() == 0) g = &sp->graphics();
    QRectF local;
    if (!g || !g->isSingleRect(&local)) return false;
    rect = concat.mapRect(local);
    return true;
}

// Button faces are not in the tree, so their changes do not reach an ancestor's revision.
bool containsButton(const DisplayObject& o) {
    if (dynamic_cast<const SimpleButton*>(&o)) return true;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (const auto& child : c->children()) {
            if (containsButton(*child)) return true;
        }
    }
    return false;
}

constexpr double CULL_MARGIN_LOCAL = Renderer::CULL_MARGIN_LOCAL;
constexpr double CULL_MARGIN_DEVICE = Renderer::CULL_MARGIN_DEVICE;

class Walker {
public:
    Walker(QPainter& painter, const QTransform& base, const Renderer::PaintRecord* record = nullptr, bool inLayer = false)
        : m_painter(painter), m_base(base), m_record(record), m_inLayer(inLayer) {
        if (const QPaintDevice* d = painter.device()) m_reach = QRectF(0, 0, d->width(), d->height());
        m_visible = m_reach;
        if (painter.hasClipping()) m_visible = m_visible.intersected(painter.transform().mapRect(painter.clipBoundingRect()));
        // A clip set before the walk may be any shape, unless it is the paint's own region.
        m_clipPath = painter.hasClipping() && !(record && record->region);
    }

    // Draws the object and its subtree; gives the device area it shows in (within the device and
    // the masks in force; kept as its shown area when the paint is recorded).
    QRectF draw(const DisplayObject& o, const QTransform& concat, double opacity) {
        if (!o.visible() || o.isMask()) return {};
        const double op = opacity * o.alpha();
        if (op <= 0) return {};
        const bool masked = o.mask() != nullptr;
        const QRectF visibleBefore = m_visible, reachBefore = m_reach;
        const bool clipPathBefore = m_clipPath;
        QRectF shown;
        if (masked) {
            m_painter.save();
            if (!applyMask(*o.mask())) {
                m_painter.restore();
                m_visible = visibleBefore;
                m_reach = reachBefore;
                m_clipPath = clipPathBefore;
                keep(o, shown);
                return shown;
            }
        }
        shown = !o.filters().empty() ? drawFiltered(o, concat, op) : drawPlain(o, concat, op);
        if (masked) {
            m_painter.restore();
            m_visible = visibleBefore;
            m_reach = reachBefore;
            m_clipPath = clipPathBefore;
        }
        keep(o, shown);
        return shown;
    }

private:
    bool recording() const { return m_record && !m_inLayer; }

    void keep(const DisplayObject& o, const QRectF& shown) const {
        if (!recording()) return;
        DisplayObject::ShownArea& area = o.shownArea();
        area.rect = shown;
        area.paint = m_record->paint;
        area.inLayer = false;
    }

    // A mask keeps the area it lets through (every user's, when it masks several).
    void keepMask(const DisplayObject& mask, const QRectF& deviceArea) const {
        if (!m_record) return;
        DisplayObject::ShownArea& area = mask.shownArea();
        if (area.paint != m_record->paint) area = {QRectF(), m_record->paint, false};
        area.rect |= deviceArea.intersected(m_reach);
        area.inLayer = area.inLayer || m_inLayer;
    }

    bool applyMask(const DisplayObject& mask) {
        const QTransform concat = mask.concatenatedTransform();
        m_painter.setTransform(m_base);
        QRectF r;
        if (maskRect(mask, concat, r)) {
            m_painter.setClipRect(r, Qt::IntersectClip);
            keepMask(mask, grown(m_base.mapRect(r)));
            narrowVisible(m_base.mapRect(r));
            return !r.isEmpty();
        }
        QPainterPath area;
        area.setFillRule(Qt::WindingFill);
        collectMaskArea(mask, concat, area);
        if (area.isEmpty()) return false;
        m_painter.setClipPath(area, Qt::IntersectClip);
        m_clipPath = true;
        keepMask(mask, m_base.isAffine() ? grown(m_base.map(area).boundingRect()) : m_reach);
        narrowVisible(m_base.map(area).boundingRect());
        return true;
    }

    static QRectF grown(const QRectF& deviceArea) {
        return deviceArea.adjusted(-CULL_MARGIN_DEVICE, -CULL_MARGIN_DEVICE, CULL_MARGIN_DEVICE, CULL_MARGIN_DEVICE);
    }

    void narrowVisible(const QRectF& deviceArea) {
        if (!m_base.isAffine()) return;
        m_visible = m_visible.intersected(grown(deviceArea));
        m_reach = m_reach.intersected(grown(deviceArea));
    }

    // The device box the content may draw in (the whole reach when projected past the eye).
    QRectF contentBox(const QTransform& device, const QRectF& bounds) const {
        if (!device.isAffine()) return m_reach;
        const QRectF local = bounds.adjusted(-CULL_MARGIN_LOCAL, -CULL_MARGIN_LOCAL, CULL_MARGIN_LOCAL, CULL_MARGIN_LOCAL);
        return grown(device.mapRect(local));
    }

    bool mayBeSeen(const QRectF& box, const QTransform& device) const {
        if (!device.isAffine()) return true; // projected (turned past the eye): not worth the risk
        if (!box.intersects(m_visible)) return false;
        return !m_record || !m_record->region || m_record->region->intersects(box.toAlignedRect());
    }

    // The topmost child that covers the stage hides those beneath it (0 when none does).
    static size_t firstUncovered(const std::vector<DisplayObjectPtr>& children) {
        for (size_t i = children.size(); i-- > 0;) {
            const DisplayObject& child = *children[i];
            if (child.coversStage() && child.visible() && child.alpha() >= 1 && !child.isMask() && !child.mask()) return i;
        }
        return 0;
    }

    QRectF drawPlain(const DisplayObject& o, const QTransform& concat, double op) {
        QRectF shown;
        if (o.hasContent()) {
            const QTransform device = concat * m_base;
            const QRectF bounds = o.contentBounds(), drawn = o.paintBounds();
            const QRectF box = contentBox(device, bounds);
            if (recording()) shown = box.intersected(m_reach);
            if (mayBeSeen(drawn == bounds ? box : contentBox(device, drawn), device)) {
                m_painter.setTransform(device);
                m_painter.setOpacity(op);
                RenderContext ctx{&m_painter, device, op, m_clipPath, recording() ? m_record->paint : 0};
                o.paintContent(ctx);
            }
        }
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
            const auto& children = c->children();
            for (auto it = children.begin() + firstUncovered(children); it != children.end(); ++it)
                shown |= draw(**it, (*it)->concatIn(concat), op);
        } else if (auto* b = dynamic_cast<const SimpleButton*>(&o)) {
            if (const auto& face = b->currentFace()) shown |= draw(*face, face->concatIn(concat), op);
        }
        return shown;
    }

    QRectF drawFiltered(const DisplayObject& o, const QTransform& concat, double op) {
        DisplayObject::BoundsAcc acc;
        o.addBoundsTo(acc, concat, QTransform());
        if (!acc.any) return {};
        const double scale = std::sqrt(std::abs(m_base.determinant()));
        QMarginsF grow;
        for (const auto& f : o.filters()) grow += f->margins(scale);
        QRectF device = m_base.mapRect(acc.rect()).marginsAdded(grow);
        const QRectF viewport(0, 0, m_painter.device()->width(), m_painter.device()->height());
        device = device.intersected(viewport.marginsAdded(grow));
        const QRect pixels = device.toAlignedRect();
        if (pixels.isEmpty() || pixels.width() > 8192 || pixels.height() > 8192) return {};
        // Filtering is costly: reuse the last layer while the subtree and its place are unchanged.
        const QTransform deviceTransform = concat * m_base;
        DisplayObject::LayerCache& cache = o.layerCache();
        const bool cacheable = !containsButton(o);
        if (!cacheable || cache.revision != o.subtreeRevision() || cache.device != deviceTransform || cache.pixels != pixels ||
            cache.image.isNull()) {
            QImage layer = Renderer::newImage(pixels.size(), Qt::transparent);
            {
                QPainter lp(&layer);
                lp.setRenderHints(m_painter.renderHints());
                // The layer's objects keep no shown area of their own: the layer stands for them.
                const Renderer::PaintRecord inLayer{m_record ? m_record->paint : 0, nullptr};
                Walker inner(lp, m_base * QTransform::fromTranslate(-pixels.x(), -pixels.y()), m_record ? &inLayer : nullptr, true);
                inner.drawPlain(o, concat, 1.0);
            }
            for (const auto& f : o.filters()) f->apply(layer, scale);
            cache = {cacheable ? o.subtreeRevision() : 0, deviceTransform, pixels, layer};
        }
        m_painter.setTransform(QTransform());
        m_painter.setOpacity(op);
        m_painter.drawImage(pixels.topLeft(), cache.image);
        return grown(QRectF(pixels)).intersected(m_reach);
    }

    QPainter& m_painter;
    QTransform m_base;
    const Renderer::PaintRecord* m_record;
    bool m_inLayer;
    QRectF m_visible; // device pixels that can still show anything in this paint
    QRectF m_reach;   // device pixels the masks in force leave (the paint's own region aside)
    bool m_clipPath = false; // a shaped mask clips (its edge coverage blends apart from the content's)
};

} // namespace

QImage Renderer::newImage(QSize size, QColor fill) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void Renderer::render(QPainter& painter, const DisplayObject& object, const QTransform& base, const PaintRecord* record) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Walker walker(painter, base, record);
    // The object's own alpha applies; its ancestors' alpha does not (it is drawn on its own).
    walker.draw(object, object.concatenatedTransform(), 1.0);
    painter.restore();
}

QImage Renderer::renderStage(const Stage& stage, QSize size) {
    QImage image = newImage(size, stage.color());
    QPainter painter(&image);
    const QTransform base = QTransform::fromScale(size.width() / stage.stageWidth(), size.height() / stage.stageHeight());
    render(painter, stage, base);
    return image;
}

namespace {
constexpr double MAX_IMAGE_SIDE = 16384;

// A scale that can size an image: finite, positive and not past the largest image we make.
bool usableScale(double scale) {
    if (std::isfinite(scale) && scale > 0 && scale <= 64) return true;
    qWarning("Renderer: scale %g refused", scale);
    return false;
}
} // namespace

QImage Renderer::renderStage(const Stage& stage, double scale) {
    if (!usableScale(scale)) return {};
    return renderStage(stage, QSize(int(std::lround(stage.stageWidth() * scale)), int(std::lround(stage.stageHeight() * scale))));
}

QImage Renderer::renderObject(const DisplayObject& object, double scale, QColor background) {
    if (!usableScale(scale)) return {};
    DisplayObject::BoundsAcc acc;
    object.addBoundsTo(acc, object.concatenatedTransform(), QTransform());
    const QRectF bounds = acc.rect();
    QMarginsF grow;
    for (const auto& f : object.filters()) grow += f->margins(scale);
    const QRectF area = QTransform::fromScale(scale, scale).mapRect(bounds).marginsAdded(grow);
    // Bounds of an object turned past the eye (rotationX/Y) can be far larger than any image.
    if (!(area.width() <= MAX_IMAGE_SIDE && area.height() <= MAX_IMAGE_SIDE && std::abs(area.x()) < 1e9 && std::abs(area.y()) < 1e9)) {
        qWarning("Renderer::renderObject: %g x %g pixels refused", area.width(), area.height());
        return {};
    }
    const QRect pixels = area.toAlignedRect();
    if (pixels.isEmpty()) return newImage(QSize(1, 1), background);
    QImage image = newImage(pixels.size(), background);
    QPainter painter(&image);
    render(painter, object, QTransform::fromScale(scale, scale) * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
    return image;
}

} // namespace rt
