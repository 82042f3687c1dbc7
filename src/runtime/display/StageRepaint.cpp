#include "runtime/display/StageRepaint.h"

#include "runtime/display/BitmapFilter.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"

#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace rt {

namespace {

std::atomic<quint64> g_offStageChanges{1};

// A shape whose pixels alone say what it shows: no filter, mask or transparency of its own.
const Shape* plainShape(const DisplayObject& o) {
    if (!o.visible() || o.alpha() < 1 || o.isMask() || o.mask() || !o.filters().empty()) return nullptr;
    return dynamic_cast<const Shape*>(&o);
}

// Where a subtree shows now, in device pixels, by the renderer's rules: invisible, fully
// transparent and mask objects show nothing, masks clip, filters spread, content boxes are grown
// by the renderer's culling margins. A projected transform gives up (`whole`).
class ShownNow {
public:
    ShownNow(const QTransform& base, const QRectF& device) : m_base(base), m_device(device) {}

    bool whole() const { return m_whole; }

    QRectF subtree(const DisplayObject& o, const QTransform& concat) {
        if (!o.visible() || o.isMask() || o.alpha() <= 0) return {};
        QRectF area = own(o, concat, m_whole);
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
            for (const auto& child : c->children()) area |= subtree(*child, child->concatIn(concat));
        } else if (auto* b = dynamic_cast<const SimpleButton*>(&o)) {
            if (const auto& face = b->currentFace()) area |= subtree(*face, face->concatIn(concat));
        }
        if (!o.filters().empty() && !area.isEmpty()) {
            const double scale = std::sqrt(std::abs(m_base.determinant()));
            QMarginsF grow;
            for (const auto& f : o.filters()) grow += f->margins(scale);
            area = area.marginsAdded(grow + QMarginsF(1, 1, 1, 1));
        }
        if (o.mask()) area &= maskArea(*o.mask());
        return area;
    }

    // What a mask lets through (its own visibility does not count; its hidden descendants add
    // nothing). A projected mask lets the whole device through.
    QRectF maskArea(const DisplayObject& mask) {
        bool projected = false;
        const QRectF area = maskPart(mask, mask.concatenatedTransform(), projected);
        return projected ? m_device : area;
    }

private:
    QRectF own(const DisplayObject& o, const QTransform& concat, bool& projected) const {
        if (!o.hasContent()) return {};
        const QTransform device = concat * m_base;
        if (!device.isAffine()) {
            projected = true;
            return m_device;
        }
        return device.mapRect(o.contentBounds().adjusted(-Renderer::CULL_MARGIN_LOCAL, -Renderer::CULL_MARGIN_LOCAL,
                                                         Renderer::CULL_MARGIN_LOCAL, Renderer::CULL_MARGIN_LOCAL))
            .adjusted(-Renderer::CULL_MARGIN_DEVICE, -Renderer::CULL_MARGIN_DEVICE, Renderer::CULL_MARGIN_DEVICE,
                      Renderer::CULL_MARGIN_DEVICE);
    }

    QRectF maskPart(const DisplayObject& o, const QTransform& concat, bool& projected) const {
        QRectF area = own(o, concat, projected);
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
            for (const auto& child : c->children())
                if (child->visible()) area |= maskPart(*child, child->concatIn(concat), projected);
        }
        return area;
    }

    QTransform m_base;
    QRectF m_device;
    bool m_whole = false;
};

} // namespace

StageRepaint::StageRepaint(StagePtr stage) : m_stage(std::move(stage)), m_offStageSeen(g_offStageChanges) {
    m_stage->m_repaint = this;
}

StageRepaint::~StageRepaint() {
    clearNoted();
    if (m_stage->m_repaint == this) m_stage->m_repaint = nullptr;
}

void StageRepaint::changedOffStage() { ++g_offStageChanges; }

void StageRepaint::changed(DisplayObject& object) {
    if (m_all) return;
    if (&object == m_stage.get()) {
        m_all = true;
        return;
    }
    // A change under a filter shows through the outermost filtered layer; masks on the way up change
    // what they let through.
    DisplayObject* standsFor = &object;
    for (DisplayObject* o = &object; o; o = o->m_parent) {
        if (!o->m_filters.empty()) standsFor = o;
        if (o->m_maskUsers > 0) note(*o);
    }
    if (standsFor->m_maskUsers == 0) note(*standsFor);
}

void StageRepaint::leaving(DisplayObject& child, DisplayObjectContainer& parent, DisplayObject* below) {
    if (m_all || m_leaving.size() >= MAX_SWAPS || !plainShape(child)) return;
    if (child.m_shown.paint != m_paint || child.m_shown.inLayer) return; // it did not show on its own at the last paint
    for (const DisplayObject* o = &parent; o; o = o->m_parent)
        if (!o->m_filters.empty()) return; // its changes show through the filtered layer
    m_leaving.push_back({child.weak_from_this(), parent.weak_from_this(), below ? below->weak_from_this() : std::weak_ptr<Trackable>(),
                         below == nullptr});
}

// The shapes that took the place of one that left, and the pixels each swap changes.
std::vector<StageRepaint::Swap> StageRepaint::swaps(const QTransform& base) const {
    std::vector<Swap> found;
    for (const Leaving& l : m_leaving) {
        const auto outAlive = l.shape.lock();
        const auto parentAlive = std::dynamic_pointer_cast<DisplayObjectContainer>(l.parent.lock());
        const auto belowAlive = std::dynamic_pointer_cast<DisplayObject>(l.below.lock());
        if (!outAlive || !parentAlive || (!l.atBottom && !belowAlive)) continue;
        const auto& out = static_cast<const DisplayObject&>(*outAlive);
        if (out.m_stage == m_stage.get() || parentAlive->m_stage != m_stage.get()) continue;
        // The one now just above the same unchanged sibling (or at the bottom) came in since the last paint.
        int index = 0;
        if (belowAlive) {
            if (belowAlive->m_parent != parentAlive.get() || belowAlive->m_markedOn == m_stage.get()) continue;
            index = parentAlive->getChildIndex(belowAlive.get()) + 1;
        }
        if (index >= parentAlive->numChildren()) continue;
        const DisplayObject& in = *parentAlive->children()[size_t(index)];
        if (in.m_markedOn != m_stage.get() || in.m_shown.paint == m_paint) continue;
        const Shape* inShape = plainShape(in);
        const Shape* outShape = dynamic_cast<const Shape*>(&out);
        if (!inShape || !outShape) continue;
        // One for one: a second shape that left, or a second place for it, shows as a change of its own.
        if (std::any_of(found.begin(), found.end(), [&](const Swap& s) { return s.in == &in || s.out == &out; })) continue;
        const auto changed = GraphicsRaster::changedPixels(outShape->graphics(), inShape->graphics(), m_paint,
                                                           in.concatenatedTransform() * base);
        if (changed) found.push_back({&out, &in, *changed});
    }
    return found;
}

void StageRepaint::note(DisplayObject& object) {
    if (object.m_markedOn == m_stage.get() || m_all) return;
    if (m_noted.size() >= MAX_NOTED) {
        m_all = true;
        return;
    }
    std::weak_ptr<Trackable> weak = object.weak_from_this();
    if (weak.expired()) { // not shared-owned: it cannot be asked again when the region is taken
        m_all = true;
        return;
    }
    object.m_markedOn = m_stage.get();
    m_noted.push_back(std::move(weak));
    const DisplayObject::ShownArea& shown = object.m_shown;
    if (shown.paint != m_paint) return; // not drawn by the last paint: it showed nowhere
    if (shown.inLayer) m_all = true;
    else if (!shown.rect.isEmpty()) m_shownBefore.push_back({shown.rect, &object});
}

void StageRepaint::clearNoted() {
    for (const auto& weak : m_noted) {
        if (auto alive = weak.lock()) {
            auto& o = static_cast<DisplayObject&>(*alive);
            if (o.m_markedOn == m_stage.get()) o.m_markedOn = nullptr;
        }
    }
    m_noted.clear();
    m_shownBefore.clear();
    m_leaving.clear();
}

QRegion StageRepaint::takeDirty(const QTransform& base, const QRect& device) {
    if (const quint64 offStage = g_offStageChanges; offStage != m_offStageSeen) {
        m_offStageSeen = offStage;
        m_all = true;
    }
    if (m_all) {
        clearNoted();
        m_all = false;
        return QRegion(device);
    }
    ShownNow now(base, device);
    const std::vector<Swap> swapped = swaps(base);
    m_leaving.clear();
    auto swappedOut = [&](const DisplayObject* o) {
        return std::any_of(swapped.begin(), swapped.end(), [o](const Swap& s) { return s.out == o; });
    };
    std::vector<QRectF> areas;
    for (const Swap& s : swapped) areas.push_back(s.changed);
    for (const ShownBefore& before : m_shownBefore)
        if (swapped.empty() || !swappedOut(before.by)) areas.push_back(before.rect);
    m_shownBefore.clear();
    for (const auto& weak : m_noted) {
        auto alive = weak.lock();
        if (!alive) continue; // gone: where it showed was taken when it changed
        auto& o = static_cast<DisplayObject&>(*alive);
        if (o.m_markedOn == m_stage.get()) o.m_markedOn = nullptr;
        if (o.m_stage != m_stage.get()) continue; // left the stage
        if (std::any_of(swapped.begin(), swapped.end(), [&o](const Swap& s) { return s.in == &o; })) continue;
        if (o.isMask()) {
            areas.push_back(now.maskArea(o));
            continue;
        }
        // Under a hidden, transparent or mask ancestor it shows nowhere; masks above it clip it.
        QRectF clip = device;
        bool hidden = false;
        for (const DisplayObject* a = &o; a && !hidden; a = a->m_parent) {
            if (a != &o) hidden = !a->visible() || a->alpha() <= 0 || a->isMask();
            if (a->mask()) clip &= now.maskArea(*a->mask());
        }
        if (hidden) continue;
        areas.push_back(now.subtree(o, o.concatenatedTransform()) & clip);
    }
    m_noted.clear();
    if (now.whole()) return QRegion(device);
    QRegion region;
    for (const QRectF& area : areas) {
        const QRect pixels = area.toAlignedRect() & device;
        if (!pixels.isEmpty()) region += pixels;
    }
    return region;
}

void StageRepaint::paint(QPainter& painter, const QRegion& region, const QTransform& base, QColor letterbox) {
    if (region.isEmpty()) return;
    ++m_paint; // the areas this paint leaves replace the ones before
    painter.save();
    painter.setClipRegion(region);
    painter.fillRect(region.boundingRect(), letterbox);
    painter.setTransform(base);
    painter.fillRect(QRectF(0, 0, m_stage->stageWidth(), m_stage->stageHeight()), m_stage->color());
    painter.resetTransform();
    const Renderer::PaintRecord record{m_paint, &region};
    Renderer::render(painter, *m_stage, base, &record);
    painter.restore();
}

} // namespace rt
