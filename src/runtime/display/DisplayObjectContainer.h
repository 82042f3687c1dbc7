#pragma once

#include "runtime/display/InteractiveObject.h"

#include <climits>
#include <vector>

namespace rt {

// An ordered list of children, first = bottom. Adding a child that already has a parent moves it.
// Events: "added" (bubbling) on the child, then "addedToStage" to each object of the subtree when
// the container is on the stage; on removal "removed" and "removedFromStage" while still attached.
class DisplayObjectContainer : public InteractiveObject {
public:
    ~DisplayObjectContainer() override;

    int numChildren() const { return static_cast<int>(m_children.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return m_children; }

    // Returns the child, or null when refused (null child, itself or an ancestor, bad index).
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // Returns the removed child, or null when it was not a child.
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }
    DisplayObjectPtr removeChildAt(int index);
    // Removes the children from `begin` to `end` inclusive (all by default), last first.
    void removeChildren(int begin = 0, int end = INT_MAX);

    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const QString& name) const;
    template <class T>
    std::shared_ptr<T> getChildAs(const QString& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    bool setChildIndex(const DisplayObject* child, int index);
    bool swapChildren(const DisplayObject* a, const DisplayObject* b);
    bool swapChildrenAt(int a, int b);
    // True for the container itself and every descendant.
    bool contains(const DisplayObject* object) const;

    // With mouseChildren false the container takes the pointer for its whole subtree.
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool v) { m_mouseChildren = v; }

    Hit hitPointer(QPointF global, const QTransform& concat) const override;
    bool hitShapeAt(QPointF global, const QTransform& concat) const override;
    void addBoundsTo(BoundsAcc& acc, const QTransform& concat, const QTransform& stageToTarget) const override;

protected:
    void setStageRecursive(Stage* stage) override;
    // Hits on the children, topmost first (shared by containers that draw children of their own).
    Hit hitChildren(QPointF global, const QTransform& concat) const;

private:
    // Whether a stage point can hit anything in this subtree: its bounds in local space, cached
    // until anything changes. Subtrees with 3D rotations or buttons (hit areas larger than their
    // faces) are never culled; every other object must take hits only within its bounds.
    bool mayHit(QPointF global, const QTransform& concat) const;
    void updateCull() const;
    void attach(DisplayObjectPtr child, int index);
    DisplayObjectPtr detachAt(int index);

    std::vector<DisplayObjectPtr> m_children;
    bool m_mouseChildren = true;
    mutable quint64 m_cullRevision = 0;
    mutable bool m_cullable = false;
    mutable QRectF m_cullBounds;
};

using ContainerPtr = std::shared_ptr<DisplayObjectContainer>;

} // namespace rt
