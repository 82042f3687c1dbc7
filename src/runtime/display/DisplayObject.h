#pragma once

#include "runtime/core/EventDispatcher.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <memory>
#include <vector>

class QPainter;

namespace rt {

class BitmapFilter;
class DisplayObjectContainer;
class Stage;
struct RenderContext;

// The base of everything in the retained display list.
//
// API conventions of the whole display list (kept close to the classic display-list API the screens
// are written against):
// - Properties are read with `name()` and written with `setName(v)`: x/y, scaleX/scaleY, rotation
//   (degrees, clockwise), rotationX/rotationY (degrees, projected with the stage's perspective:
//   field of view 62.769682°, centre (375, 667)), alpha (0..1), visible, width/height (from bounds;
//   setting them changes the scale), mask, filters.
// - Objects are made with std::make_shared and held by shared_ptr; a container owns its children and
//   a child knows its parent weakly. Nothing here frees an object that a running dispatch, timer or
//   caller still holds; removing a child only detaches it.
// - Events travel along the parent chain: capture from the stage down, the target, bubbling back up.
//   added/removed bubble; addedToStage/removedFromStage go to every object of the subtree.
// - Bounds count every visible object, fully transparent ones included; invisible ones do not.
// - Coordinates: "local" is the object's own space, "global" is the stage's (750 x 1334 logical).
// - Misuse (adding an ancestor to its descendant, an index out of range) is refused with a warning
//   and a null/false result; nothing throws.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v); setScaleY(v); }
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    double rotationX() const { return m_rotationX; }
    double rotationY() const { return m_rotationY; }
    void setRotationX(double degrees);
    void setRotationY(double degrees);
    bool is3D() const { return m_rotationX != 0 || m_rotationY != 0; }
    double alpha() const { return m_alpha; }
    void setAlpha(double v);
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    // Whether the object paints the whole stage opaquely (when visible and not see-through): the
    // siblings beneath it are not painted. They stay as they are for the pointer and for code.
    bool coversStage() const { return m_coversStage; }
    void setCoversStage(bool covers);

    // Size of the bounds in the parent's space; setting it scales the object (no-op on empty content).
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Bounds of this object and its visible descendants in `targetSpace` (null = the stage / the
    // root of the tree the object is in). Empty content gives a null rectangle at the origin.
    QRectF getBounds(const DisplayObject* targetSpace) const;
    QRectF getRect(const DisplayObject* targetSpace) const { return getBounds(targetSpace); }

    QPointF localToGlobal(QPointF local) const;
    QPointF globalToLocal(QPointF global) const;
    // Whether the stage point lies in the bounds (shapeFlag false) or on drawn content (true).
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;
    // The pointer's position in this object's space.
    double mouseX() const;
    double mouseY() const;

    // The display list.
    DisplayObjectContainer* parent() const { return m_parent; }
    std::shared_ptr<DisplayObjectContainer> parentShared() const;
    Stage* stage() const { return m_stage; }
    bool onStage() const { return m_stage != nullptr; }
    // The topmost ancestor (this object when it has no parent).
    const DisplayObject* root() const;
    void removeFromParent();

    // A mask limits drawing and hits to its drawn shape; the mask itself is not drawn. An ancestor
    // of the object is refused as its mask.
    const std::shared_ptr<DisplayObject>& mask() const { return m_mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool isMask() const { return m_maskUsers > 0; }

    using FilterList = std::vector<std::shared_ptr<const BitmapFilter>>;
    const FilterList& filters() const { return m_filters; }
    void setFilters(FilterList filters);

    // Transform from local space to the parent's space (projective when rotated about X or Y).
    QTransform transform() const;
    // Transform from local space to the stage (or to the root of a tree not on a stage).
    QTransform concatenatedTransform() const;

    std::shared_ptr<EventDispatcher> propagationParent() const override;
    const EventDispatcher* propagationParentInPlace() const override;

    // Bumped by every change that shows; hosts redraw when it moved.
    static quint64 revision();
    // The revision of the last change in this object or its subtree (caches of the subtree use it).
    quint64 subtreeRevision() const { return m_subtreeRevision; }
    // The revision of the last change to what lies inside this object's own space (its content and
    // its descendants, placements included): a change of its own placement leaves it, so bounds kept
    // in local space stay good when the object only moves.
    quint64 innerRevision() const { return m_innerRevision; }

    // A filtered object's last drawn layer, kept while nothing in its subtree and nothing of
    // where it is drawn changed (see Renderer).
    struct LayerCache {
        quint64 revision = 0;
        QTransform device;
        QRect pixels;
        QImage image;
    };
    LayerCache& layerCache() const;

    // Where this object and its subtree last showed in the window that repaints its stage by parts
    // (device pixels, within the stage and the masks in force), and which of that window's paints
    // drew it. A mask keeps the area it let through. See StageRepaint.
    struct ShownArea {
        QRectF rect;
        quint64 paint = 0;
        bool inLayer = false; // a mask applied inside a filtered layer: its area is not known
    };
    ShownArea& shownArea() const { return m_shown; }

    // This object's transform to the stage, given its parent's (the top-down walks of rendering and
    // hit testing build it level by level).
    QTransform concatIn(const QTransform& parentConcat) const;

    // Own content (not children) in local space. Subclasses that draw override these.
    virtual bool hasContent() const { return false; }
    virtual QRectF contentBounds() const { return {}; }
    // What its drawing may cover of that (a paint that touches none of it skips it).
    virtual QRectF paintBounds() const { return contentBounds(); }
    virtual bool hitContent(QPointF /*local*/) const { return false; }
    virtual void paintContent(const RenderContext& /*ctx*/) const {}

    // What the pointer finds at a stage point: nothing, plain content (a shape: its nearest
    // interactive ancestor takes the pointer) or an interactive target.
    struct Hit {
        enum Kind { Miss, Plain, Target } kind = Miss;
        const DisplayObject* target = nullptr;
    };
    // `concat` is this object's transform to the stage, `global` the stage point.
    virtual Hit hitPointer(QPointF global, const QTransform& concat) const;
    // True when drawn content of this object or a visible descendant lies under the stage point
    // (masks honoured; pointer flags ignored).
    virtual bool hitShapeAt(QPointF global, const QTransform& concat) const;
    // Whether the object's mask (if any) lets the stage point through.
    bool maskAllows(QPointF global) const;

    // Accumulates bounds: `concat` maps local space to the stage, `stageToTarget` the stage to the
    // space asked for.
    struct BoundsAcc {
        bool any = false;
        double left = 0, top = 0, right = 0, bottom = 0;
        void add(const QRectF& r);
        QRectF rect() const { return any ? QRectF(left, top, right - left, bottom - top) : QRectF(); }
    };
    virtual void addBoundsTo(BoundsAcc& acc, const QTransform& concat, const QTransform& stageToTarget) const;

protected:
    // Something of this object that shows changed: hosts redraw, and a window that repaints by
    // parts repaints where the object was and where it is now.
    void invalidate();
    // A change of the object's own placement or showing (position, scale, rotation, alpha, visible):
    // as invalidate(), but what lies in its own space is unchanged.
    void invalidatePlacement();
    // The revisions move (caches of the subtree are stale) but nothing needs repainting on this
    // object's account: its children's own changes say where (a clip's frame, a child added).
    void bumpRevision();

private:
    friend class DisplayObjectContainer;
    friend class SimpleButton;
    friend class Stage;
    friend class StageRepaint;
    virtual void setStageRecursive(Stage* stage);
    QTransform local2D() const;
    // Tells the window's repaint (or, off the stage, every window) that this object changed.
    void noteRepaint();

    QString m_name;
    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_rotationX = 0, m_rotationY = 0;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_coversStage = false;
    mutable bool m_transformDirty = true;
    mutable QTransform m_transform;
    DisplayObjectContainer* m_parent = nullptr;
    Stage* m_stage = nullptr;
    std::shared_ptr<DisplayObject> m_mask;
    int m_maskUsers = 0;
    // Set while this object's "removed" is dispatched / once it was told it leaves the stage, so a
    // listener that removes it again (a view disposing itself) does not hear it again without end.
    bool m_removing = false;
    bool m_leavingStage = false;
    FilterList m_filters;
    quint64 m_subtreeRevision = 0;
    quint64 m_innerRevision = 0;
    mutable std::unique_ptr<LayerCache> m_layerCache;
    mutable ShownArea m_shown;
    const Stage* m_markedOn = nullptr; // the stage whose repaint has this change noted (compared only)
    int m_faceUses = 0; // buttons that draw this object as a face
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

} // namespace rt
