/*
 * Keeps an ordered list of shared child objects, each with raw parent and stage pointers leading
 * back up. Adding runs from addChild through addChildAt into attach, and removing, singly or by
 * range, ends in detachAt. Both dispatch events midway, and listeners may rearrange the tree, so
 * parent, stage and position are looked at again afterwards. Pointer tests try the top child
 * first, once mayHit has compared the point with local bounds that updateCull caches until
 * innerRevision changes.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StageRepaint.h"

#include <QDebug>
#include <algorithm>

namespace rt {

namespace {
// Lists parents before their children. The copied shared pointers keep the objects alive while
// listeners change the tree.
void collectSubtree(const DisplayObjectPtr& root, std::vector<DisplayObjectPtr>& out) {
    out.push_back(root);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(root.get())) {
        for (const auto& child : c->children()) collectSubtree(child, out);
    }
}
} // namespace

// Children can outlive the container when someone else holds them, so their raw pointers to it and
// to the stage are cleared.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : m_children) {
        child->m_parent = nullptr;
        if (child->m_stage) child->setStageRecursive(nullptr);
    }
}

void DisplayObjectContainer::setStageRecursive(Stage* stage) {
    DisplayObject::setStageRecursive(stage);
    for (auto& child : m_children) child->setStageRecursive(stage);
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    // A child already in this list gives up its slot before it is inserted again. With three
    // children, re-adding one gives top 2; 3 would be refused by addChildAt.
    const int top = numChildren() - (child && child->m_parent == this ? 1 : 0);
    return addChildAt(std::move(child), top);
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child || child.get() == this) {
        qWarning("DisplayObjectContainer::addChildAt: null child or the container itself");
        return nullptr;
    }
    // contains climbs the parent links from this container. Meeting the child on the way means the
    // insert would close a loop, and the recursive walks would never end.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get()); asContainer && asContainer->contains(this)) {
        qWarning("DisplayObjectContainer::addChildAt: a container cannot hold its own ancestor");
        return nullptr;
    }
    const int limit = numChildren() - (child->m_parent == this ? 1 : 0);
    if (index < 0 || index > limit) {
        qWarning("DisplayObjectContainer::addChildAt: index %d out of range", index);
        return nullptr;
    }
    // Listeners called by this removal can drop other children too, leaving the checked index past
    // the end, hence the clamp below.
    if (child->m_parent) child->m_parent->removeChild(child.get());
    if (child->m_parent) return nullptr; // a removal listener put it somewhere else
    attach(child, std::min(index, numChildren()));
    return child;
}

void DisplayObjectContainer::attach(DisplayObjectPtr child, int index) {
    auto self = sharedAs<DisplayObjectContainer>(); // keep this alive through the listeners
    // List, parent and stage are all set before the first event, so listeners see the child in
    // place.
    m_children.insert(m_children.begin() + index, child);
    child->m_parent = this;
    Stage* stage = m_stage;
    if (stage) child->setStageRecursive(stage);
    child->invalidate(); // it shows where it lands
    child->dispatchEvent(Event::ADDED, true);
    if (!stage || child->m_stage != stage) return;
    std::vector<DisplayObjectPtr> subtree;
    collectSubtree(child, subtree);
    for (const auto& o : subtree) {
        // Checked per object, since a listener called earlier in this loop can take part of the
        // subtree off the stage.
        if (o->m_stage == stage) o->dispatchEvent(Event::ADDED_TO_STAGE, false);
    }
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    const int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeChildAt(index);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        qWarning("DisplayObjectContainer::removeChildAt: index %d out of range", index);
        return nullptr;
    }
    return detachAt(index);
}

// The index must already be in range. Events and the loss of focus come first; the list and the
// pointers change only after them.
DisplayObjectPtr DisplayObjectContainer::detachAt(int index) {
    auto self = sharedAs<DisplayObjectContainer>();
    DisplayObjectPtr child = m_children[size_t(index)];
    // A listener may remove the child again (a view disposing itself when removed): that inner
    // removal takes it out without telling it twice.
    if (!child->m_removing) {
        child->m_removing = true;
        child->dispatchEvent(Event::REMOVED, true);
        child->m_removing = false;
    }
    // Read after the removed event, whose listeners may have taken this container off the stage or
    // moved the child; this step is then skipped.
    if (Stage* stage = m_stage; stage && child->m_parent == this) {
        std::vector<DisplayObjectPtr> subtree;
        collectSubtree(child, subtree);
        for (const auto& o : subtree) {
            if (o->m_stage != stage || o->m_leavingStage) continue;
            // Raised before the dispatch, so a nested removal started by the listener passes over
            // objects already told.
            o->m_leavingStage = true;
            o->dispatchEvent(Event::REMOVED_FROM_STAGE, false);
        }
        // A field that leaves the stage gives up the keyboard focus.
        if (auto focus = stage->focus(); focus && child->m_parent == this) {
            const auto* asContainer = dynamic_cast<const DisplayObjectContainer*>(child.get());
            if (focus.get() == child.get() || (asContainer && asContainer->contains(focus.get()))) stage->setFocus(nullptr);
        }
    }
    // Listeners may have moved things around; take the child out wherever it is now.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // A listener already took the child out, so nothing is left to undo, but the caller still gets
    // it.
    if (it == m_children.end()) return child;
    // Called before the erase, while the sibling just below can still be looked up; the bottom
    // child passes null.
    if (StageRepaint* repaint = m_stage ? m_stage->repaint() : nullptr)
        repaint->leaving(*child, *this, it == m_children.begin() ? nullptr : std::prev(it)->get());
    child->invalidate(); // where it showed is uncovered
    m_children.erase(it);
    child->m_parent = nullptr;
    if (child->m_stage) child->setStageRecursive(nullptr);
    bumpRevision();
    return child;
}

// Going backwards keeps the lower indices valid. With five children and begin 1, the default end
// becomes 4 and 4, 3, 2, 1 go. The size is checked on each step because listeners may shorten the
// list.
void DisplayObjectContainer::removeChildren(int begin, int end) {
    end = std::min(end, numChildren() - 1);
    for (int i = end; i >= std::max(begin, 0); --i) {
        if (i < numChildren()) detachAt(i);
    }
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return m_children[size_t(index)];
}

// With duplicate names the lowest child wins.
DisplayObjectPtr DisplayObjectContainer::getChildByName(const QString& name) const {
    for (const auto& c : m_children) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child) return int(i);
    }
    return -1;
}

// The index is the final position: in [A, B, C], moving A to 2 gives [B, C, A]. The child stays
// attached, so no added or removed events are dispatched.
bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0 || index < 0 || index >= numChildren()) return false;
    DisplayObjectPtr keep = m_children[size_t(from)];
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + index, keep);
    keep->invalidate(); // it covers or uncovers its siblings where it is
    return true;
}

bool DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    // An object that is not a child yields -1, which swapChildrenAt refuses.
    return swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

bool DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) return false;
    std::swap(m_children[size_t(a)], m_children[size_t(b)]);
    m_children[size_t(a)]->invalidate();
    m_children[size_t(b)]->invalidate();
    return true;
}

// Climbs from the object upwards, so the cost follows its depth and not the size of the subtree.
// Null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

DisplayObject::Hit DisplayObjectContainer::hitChildren(QPointF global, const QTransform& concat) const {
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        const DisplayObject& c = **it;
        if (!c.visible() || c.isMask() || !c.maskAllows(global)) continue;
        const Hit h = c.hitPointer(global, c.concatIn(concat));
        if (h.kind == Hit::Target) return h;
        // Plain content belongs to this container; a container deaf to the pointer lets it pass.
        if (h.kind == Hit::Plain && mouseEnabled()) return h;
    }
    return {};
}

// A stored revision of 0 counts as never computed. The early returns leave m_cullBounds as it was,
// so it has meaning only while m_cullable is true.
void DisplayObjectContainer::updateCull() const {
    // Kept in local space: the container's own moves leave it.
    if (m_cullRevision == innerRevision() && m_cullRevision != 0) return;
    m_cullRevision = innerRevision();
    // Built bottom-up from the children's own caches, so a whole tree costs one walk.
    BoundsAcc acc;
    // The qualified call adds just the container's own drawing; the virtual one would walk the
    // children as well.
    DisplayObject::addBoundsTo(acc, QTransform(), QTransform());
    m_cullable = true;
    for (const auto& child : m_children) {
        if (!child->visible()) continue; // never hit
        if (child->is3D()) {
            m_cullable = false;
            return;
        }
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(child.get())) {
            c->updateCull();
            if (!c->m_cullable) {
                m_cullable = false;
                return;
            }
            // The child's bounds are in its own space and are mapped into this one. A child
            // container without content adds nothing.
            if (!c->m_cullBounds.isNull()) acc.add(child->transform().mapRect(c->m_cullBounds));
        } else if (child->hasContent()) {
            // Drawn content: a shape, a picture or a text, never a button (whose faces are not its
            // content). Asked first, it spares the common leaf a second cast.
            child->addBoundsTo(acc, child->transform(), QTransform());
        } else if (dynamic_cast<const SimpleButton*>(child.get())) {
            m_cullable = false;
            return;
        }
    }
    // One unit of slack on each side: content from 0 to 10 accepts -1 to 11. Without content the
    // null rectangle contains no point, so the subtree is culled.
    m_cullBounds = acc.any ? acc.rect().adjusted(-1, -1, 1, 1) : QRectF();
}

bool DisplayObjectContainer::mayHit(QPointF global, const QTransform& concat) const {
    // The inverse below covers scale and translation alone. Rotation, shear or a zero scale, which
    // cannot be divided by, goes on to the full search.
    if (concat.type() > QTransform::TxScale || concat.m11() == 0 || concat.m22() == 0) return true;
    updateCull();
    if (!m_cullable) return true;
    // With scale 2 and offset 10, global x 30 becomes local x 10.
    const QPointF local((global.x() - concat.dx()) / concat.m11(), (global.y() - concat.dy()) / concat.m22());
    return m_cullBounds.contains(local);
}

DisplayObject::Hit DisplayObjectContainer::hitPointer(QPointF global, const QTransform& concat) const {
    if (!mayHit(global, concat)) return {};
    // The subtree acts as one shape here: the virtual hitShapeAt also tries the children, and the
    // container is the target whichever of them was touched.
    if (!mouseChildren()) {
        if (!mouseEnabled() || !hitShapeAt(global, concat)) return {};
        return {Hit::Target, this};
    }
    const Hit h = hitChildren(global, concat);
    if (h.kind == Hit::Target) return h;
    // hitChildren reports plain hits only when this container is mouse enabled, so that needs no
    // second check.
    if (h.kind == Hit::Plain) return {Hit::Target, this};
    // The container's own drawing lies under its children and is asked last, without trying them
    // again.
    if (mouseEnabled() && DisplayObject::hitShapeAt(global, concat)) return {Hit::Target, this};
    return {};
}

bool DisplayObjectContainer::hitShapeAt(QPointF global, const QTransform& concat) const {
    if (!mayHit(global, concat)) return false;
    if (DisplayObject::hitShapeAt(global, concat)) return true;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        const DisplayObject& c = **it;
        if (!c.visible() || c.isMask() || !c.maskAllows(global)) continue;
        if (c.hitShapeAt(global, c.concatIn(concat))) return true;
    }
    return false;
}

void DisplayObjectContainer::addBoundsTo(BoundsAcc& acc, const QTransform& concat, const QTransform& stageToTarget) const {
    DisplayObject::addBoundsTo(acc, concat, stageToTarget);
    for (const auto& c : m_children) {
        if (c->visible()) c->addBoundsTo(acc, c->concatIn(concat), stageToTarget);
    }
}

} // namespace rt
