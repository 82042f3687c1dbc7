/*
 * Keeps an object's placement, turns it into transforms to its parent and the stage, and answers
 * bounds and hit questions through them. A setter that changes what shows raises one global
 * revision, stamps it up the parent chain, asks the clock for a frame and tells the stage's
 * repaint. Transforms are not stored beyond the object's own 2D part: the rest is multiplied
 * together along the parent chain whenever it is asked for. Bounds, hits and pointer positions
 * then map through that product or its inverse.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/core/Clock.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StageRepaint.h"

#include <QtMath>
#include <cmath>

namespace rt {

namespace {
// One counter serves all objects. It starts above the 0 that a new object's own revisions hold.
quint64 g_revision = 1;

// Brings an angle into (-180, 180]: 270 becomes -90 and -180 becomes 180. Equal directions so
// compare equal in the setters, and a full turn about X or Y counts as no 3D rotation. NaN and
// infinity give 0.
double normalizedDegrees(double d) {
    if (!std::isfinite(d)) return 0;
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
} // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // The mask is still held here, as members are released only after this body, so its count can
    // be lowered safely before the reference goes.
    if (m_mask) --m_mask->m_maskUsers;
}

quint64 DisplayObject::revision() { return g_revision; }

void DisplayObject::bumpRevision() {
    ++g_revision;
    Clock::requestFrame(); // the window repaints on the next frame
    for (DisplayObject* o = this; o; o = o->m_parent) {
        o->m_subtreeRevision = g_revision;
        o->m_innerRevision = g_revision;
    }
}

void DisplayObject::invalidatePlacement() {
    ++g_revision;
    Clock::requestFrame();
    // The object's own inner revision is left alone, but every ancestor gets both: for them a
    // moved child is a change inside their space.
    m_subtreeRevision = g_revision;
    for (DisplayObject* o = m_parent; o; o = o->m_parent) {
        o->m_subtreeRevision = g_revision;
        o->m_innerRevision = g_revision;
    }
    noteRepaint();
}

void DisplayObject::invalidate() {
    ++g_revision;
    Clock::requestFrame();
    for (DisplayObject* o = this; o; o = o->m_parent) {
        o->m_subtreeRevision = g_revision;
        o->m_innerRevision = g_revision;
    }
    noteRepaint();
}

void DisplayObject::noteRepaint() {
    if (m_stage) {
        if (StageRepaint* repaint = m_stage->repaint()) repaint->changed(*this);
        return;
    }
    const DisplayObject* top = this;
    bool inMask = false;
    for (const DisplayObject* o = this; o; o = o->m_parent) {
        // The object itself or an ancestor at any height may be the mask, whereas only the top of
        // the tree is looked at for use as a face.
        inMask = inMask || o->m_maskUsers > 0;
        top = o;
    }
    // A button's face or a mask kept off the display list shows without a stage of its own.
    if (top->m_faceUses > 0 || inMask) StageRepaint::changedOffStage();
}

DisplayObject::LayerCache& DisplayObject::layerCache() const {
    if (!m_layerCache) m_layerCache = std::make_unique<LayerCache>();
    return *m_layerCache;
}

// In the position and scale setters a NaN or infinite value falls back to the current one and so
// changes nothing. An equal value raises no revision and asks for no frame.
void DisplayObject::setX(double v) { v = finiteOr(v, m_x); if (v != m_x) { m_x = v; m_transformDirty = true; invalidatePlacement(); } }
void DisplayObject::setY(double v) { v = finiteOr(v, m_y); if (v != m_y) { m_y = v; m_transformDirty = true; invalidatePlacement(); } }
void DisplayObject::setPosition(double x, double y) { setX(x); setY(y); }
void DisplayObject::setScaleX(double v) { v = finiteOr(v, m_scaleX); if (v != m_scaleX) { m_scaleX = v; m_transformDirty = true; invalidatePlacement(); } }
void DisplayObject::setScaleY(double v) { v = finiteOr(v, m_scaleY); if (v != m_scaleY) { m_scaleY = v; m_transformDirty = true; invalidatePlacement(); } }
void DisplayObject::setRotation(double d) { d = normalizedDegrees(d); if (d != m_rotation) { m_rotation = d; m_transformDirty = true; invalidatePlacement(); } }
// The cached matrix holds only the 2D part, so rotation about X or Y does not mark it dirty;
// concatIn reads these angles each time.
void DisplayObject::setRotationX(double d) { d = normalizedDegrees(d); if (d != m_rotationX) { m_rotationX = d; invalidatePlacement(); } }
void DisplayObject::setRotationY(double d) { d = normalizedDegrees(d); if (d != m_rotationY) { m_rotationY = d; invalidatePlacement(); } }

void DisplayObject::setAlpha(double v) {
    v = std::clamp(finiteOr(v, m_alpha), 0.0, 1.0);
    if (v != m_alpha) { m_alpha = v; invalidatePlacement(); }
}

void DisplayObject::setVisible(bool v) {
    if (v != m_visible) { m_visible = v; invalidatePlacement(); }
}

void DisplayObject::setCoversStage(bool covers) {
    if (covers != m_coversStage) { m_coversStage = covers; invalidatePlacement(); }
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask.get() == this) return;
    // An ancestor as mask would own this object through itself (never freed), and a shape hit
    // test here would ask the mask, which asks this object again.
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(mask.get()); c && c->contains(this)) {
        qWarning("DisplayObject::setMask: an object cannot be masked by its own ancestor");
        return;
    }
    // This reference keeps the old mask alive until it has been told to repaint below. Setting the
    // same mask again lowers and raises its count, leaving it as it was.
    const std::shared_ptr<DisplayObject> before = m_mask;
    if (m_mask) --m_mask->m_maskUsers;
    m_mask = std::move(mask);
    if (m_mask) ++m_mask->m_maskUsers;
    invalidate();
    // A mask is not drawn: one that stops masking shows, one that starts no longer does.
    if (before && before != m_mask) before->invalidate();
    if (m_mask && m_mask != before) m_mask->invalidate();
}

void DisplayObject::setFilters(FilterList filters) {
    m_filters = std::move(filters);
    // Without filters the kept layer has no use, so its image memory is given back. With filters
    // the cache stays, and the new revision from invalidate marks it stale.
    if (m_filters.empty()) m_layerCache.reset();
    invalidate();
}

QTransform DisplayObject::local2D() const {
    if (m_transformDirty) {
        QTransform t;
        // Each Qt call applies before the ones already made, so a point is scaled, then rotated,
        // then moved. With x 10, scaleX 2 and rotation 90, the local point (1, 0) goes to (2, 0),
        // (0, 2) and at last (10, 2).
        t.translate(m_x, m_y);
        if (m_rotation != 0) t.rotate(m_rotation);
        t.scale(m_scaleX, m_scaleY);
        m_transform = t;
        m_transformDirty = false;
    }
    return m_transform;
}

QTransform DisplayObject::concatIn(const QTransform& parent) const {
    // Qt multiplies row vectors, so the left factor acts first: local to parent, then parent to
    // stage.
    if (!is3D()) return local2D() * parent;
    // Scale, then rotate about X, Y and Z, then translate: the images of the two local axes.
    const double rx = qDegreesToRadians(m_rotationX), ry = qDegreesToRadians(m_rotationY),
                 rz = qDegreesToRadians(m_rotation);
    auto rotate = [&](double x, double y, double z, double out[3]) {
        double y1 = y * std::cos(rx) - z * std::sin(rx), z1 = y * std::sin(rx) + z * std::cos(rx);
        double x2 = x * std::cos(ry) + z1 * std::sin(ry), z2 = -x * std::sin(ry) + z1 * std::cos(ry);
        out[0] = x2 * std::cos(rz) - y1 * std::sin(rz);
        out[1] = x2 * std::sin(rz) + y1 * std::cos(rz);
        out[2] = z2;
    };
    // The third component is the depth gained per local unit along that axis. With rotationY 90
    // and scaleX 1 the x axis turns wholly into depth, -1 per unit.
    double ax[3], ay[3];
    rotate(m_scaleX, 0, 0, ax);
    rotate(0, m_scaleY, 0, ay);
    // Into the stage's plane through the parent's (affine part of its) transform.
    const QPointF o = parent.map(QPointF(m_x, m_y));
    const QPointF pu(parent.m11() * ax[0] + parent.m21() * ax[1], parent.m12() * ax[0] + parent.m22() * ax[1]);
    const QPointF pv(parent.m11() * ay[0] + parent.m21() * ay[1], parent.m12() * ay[0] + parent.m22() * ay[1]);
    // Perspective divide about the projection centre: q = C + (p - C) * f / (f + z).
    // About the middle of the stage the object is on, with the focal length the field of view gives
    // across that stage's width (Stage's own values are the default stage's).
    const double stageWidth = m_stage ? m_stage->stageWidth() : Stage::DEFAULT_WIDTH;
    // The focal length grows with the stage: one twice the default width gets twice the length, so
    // the perspective keeps its look.
    const double f = Stage::focalLength() * stageWidth / Stage::DEFAULT_WIDTH;
    const QPointF c = m_stage ? QPointF(m_stage->stageWidth() / 2, m_stage->stageHeight() / 2) : Stage::projectionCenter();
    // Dividing by w = 1 + z / f gives q * w = p + C * z / f, which is why each axis row adds the
    // centre times its depth share. The object's origin has depth 0, hence w 1, and stays where
    // the parent puts it.
    const double eu = ax[2] / f, ev = ay[2] / f;
    return QTransform(pu.x() + c.x() * eu, pu.y() + c.y() * eu, eu,
                      pv.x() + c.x() * ev, pv.y() + c.y() * ev, ev,
                      o.x(), o.y(), 1);
}

QTransform DisplayObject::concatenatedTransform() const {
    return concatIn(m_parent ? m_parent->concatenatedTransform() : QTransform());
}

QTransform DisplayObject::transform() const {
    if (!is3D()) return local2D();
    // The projection is made in stage space, so a 3D object's transform to its parent is found by
    // going to the stage and undoing the parent's part.
    const QTransform parent = m_parent ? m_parent->concatenatedTransform() : QTransform();
    return concatIn(parent) * parent.inverted();
}

void DisplayObject::BoundsAcc::add(const QRectF& r) {
    // The first rectangle replaces the zeros instead of being joined with them; otherwise a lone
    // rectangle at (100, 100) would give bounds reaching back to (0, 0).
    if (!any) {
        left = r.left(); top = r.top(); right = r.right(); bottom = r.bottom();
        any = true;
        return;
    }
    left = std::min(left, r.left());
    top = std::min(top, r.top());
    right = std::max(right, r.right());
    bottom = std::max(bottom, r.bottom());
}

void DisplayObject::addBoundsTo(BoundsAcc& acc, const QTransform& concat, const QTransform& stageToTarget) const {
    if (!hasContent()) return;
    const QRectF local = contentBounds();
    if (stageToTarget.isIdentity()) {
        // The common case of bounds in one's own or the stage's space, without a product.
        acc.add(concat.type() <= QTransform::TxTranslate ? local.translated(concat.dx(), concat.dy()) : concat.mapRect(local));
    } else {
        // mapRect returns the upright rectangle around the mapped corners, so mapping once through
        // the product avoids the growth that two rotated mappings in turn would add.
        acc.add((concat * stageToTarget).mapRect(local));
    }
}

QRectF DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    const QTransform toTarget = targetSpace ? targetSpace->concatenatedTransform().inverted() : QTransform();
    BoundsAcc acc;
    addBoundsTo(acc, concatenatedTransform(), toTarget);
    return acc.rect();
}

double DisplayObject::width() const {
    BoundsAcc acc;
    // The object's transform to its parent stands in for the one to the stage, which gives the
    // size in the parent's space: content of 100 x 50 turned by 90 degrees is 50 wide.
    addBoundsTo(acc, transform(), QTransform());
    return acc.rect().width();
}

double DisplayObject::height() const {
    BoundsAcc acc;
    addBoundsTo(acc, transform(), QTransform());
    return acc.rect().height();
}

void DisplayObject::setWidth(double w) {
    if (!std::isfinite(w)) return;
    BoundsAcc acc;
    // Measured without the object's own transform, so the present scale does not matter: content
    // 200 wide set to 100 gets scaleX 0.5, even if it was 3 before. Content without width is left
    // alone, as no scale could give it one and the division would fail.
    addBoundsTo(acc, QTransform(), QTransform());
    const double natural = acc.rect().width();
    if (natural <= 0) return;
    setScaleX(w / natural);
}

void DisplayObject::setHeight(double h) {
    if (!std::isfinite(h)) return;
    BoundsAcc acc;
    addBoundsTo(acc, QTransform(), QTransform());
    const double natural = acc.rect().height();
    if (natural <= 0) return;
    setScaleY(h / natural);
}

QPointF DisplayObject::localToGlobal(QPointF local) const {
    return concatenatedTransform().map(local);
}

QPointF DisplayObject::globalToLocal(QPointF global) const {
    return concatenatedTransform().inverted().map(global);
}

bool DisplayObject::maskAllows(QPointF global) const {
    if (!m_mask) return true;
    // The mask is tested through its own transform, so it may sit elsewhere in the tree than the
    // object it limits.
    return m_mask->hitShapeAt(global, m_mask->concatenatedTransform());
}

namespace {
// The stage point in local space; false when the transform cannot be undone (scaled to nothing).
bool toLocal(const QTransform& concat, QPointF global, QPointF& local) {
    if (concat.type() <= QTransform::TxScale) {
        // The common case, without a full inversion: hit tests run over every object.
        if (concat.m11() == 0 || concat.m22() == 0) return false;
        // With scale 2 and offset 10, stage position 30 is local 10.
        local = QPointF((global.x() - concat.dx()) / concat.m11(), (global.y() - concat.dy()) / concat.m22());
        return true;
    }
    bool invertible = false;
    const QTransform inv = concat.inverted(&invertible);
    if (invertible) local = inv.map(global);
    return invertible;
}
} // namespace

// Neither visibility nor the mask is looked at here; a caller that needs them must check them
// itself, as hitTestPoint does with maskAllows.
DisplayObject::Hit DisplayObject::hitPointer(QPointF global, const QTransform& concat) const {
    QPointF local;
    if (!hasContent() || !toLocal(concat, global, local) || !hitContent(local)) return {};
    return {Hit::Plain, nullptr};
}

bool DisplayObject::hitShapeAt(QPointF global, const QTransform& concat) const {
    QPointF local;
    return hasContent() && toLocal(concat, global, local) && hitContent(local);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    const QPointF p(stageX, stageY);
    // The bounds test takes no account of the mask; only the shape test below does.
    if (!shapeFlag) return getBounds(nullptr).contains(p);
    return maskAllows(p) && hitShapeAt(p, concatenatedTransform());
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    // Compares upright rectangles in stage space, so rotated objects can meet here without their
    // drawn content touching. An object with empty bounds meets nothing.
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

double DisplayObject::mouseX() const {
    const Stage* s = m_stage;
    return s ? globalToLocal(s->pointerPosition()).x() : 0;
}

double DisplayObject::mouseY() const {
    const Stage* s = m_stage;
    return s ? globalToLocal(s->pointerPosition()).y() : 0;
}

std::shared_ptr<DisplayObjectContainer> DisplayObject::parentShared() const {
    // Null when there is no parent, and also when the parent is not owned by a shared_ptr.
    return m_parent ? m_parent->sharedAs<DisplayObjectContainer>() : nullptr;
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

void DisplayObject::removeFromParent() {
    if (m_parent) m_parent->removeChild(this);
}

std::shared_ptr<EventDispatcher> DisplayObject::propagationParent() const {
    return parentShared();
}

const EventDispatcher* DisplayObject::propagationParentInPlace() const {
    // Takes no reference, so unlike propagationParent the result does not keep the parent alive.
    return m_parent;
}

void DisplayObject::setStageRecursive(Stage* stage) {
    m_stage = stage;
    // Cleared whenever the stage is set, so that a later departure from a stage is announced
    // again.
    m_leavingStage = false;
}

} // namespace rt
