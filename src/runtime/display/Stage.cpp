/*
 * Turns host input into events on the display list. Presses, moves and releases record the
 * pointer, find the object under it, send out, over and roll events when that object changed, and
 * then send their own event; on the way they drive focus, button states and sprite drags. Objects
 * are held weakly, so each use locks them first. Listeners may change the display list or the
 * focus midway, which is why later steps look at the stage or the focus again.
 */
#include "runtime/display/Stage.h"

#include "runtime/core/Clock.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

#include <QtMath>
#include <cmath>

namespace rt {

namespace {
// Ancestor-or-self chain, the object first.
std::vector<std::shared_ptr<InteractiveObject>> chainOf(const std::shared_ptr<InteractiveObject>& o) {
    // A null object gives an empty chain, so coming from or going to nothing needs no special
    // case.
    std::vector<std::shared_ptr<InteractiveObject>> chain;
    for (DisplayObject* d = o.get(); d; d = d->parent()) {
        if (auto io = d->sharedAs<InteractiveObject>()) chain.push_back(io);
    }
    return chain;
}
// Host points must be finite: a NaN would reach the text layout's int conversions.
bool usablePoint(QPointF p) {
    if (std::isfinite(p.x()) && std::isfinite(p.y())) return true;
    qWarning("Stage: pointer input at a non-finite point ignored");
    return false;
}
bool inChain(const std::vector<std::shared_ptr<InteractiveObject>>& chain, const InteractiveObject* o) {
    for (const auto& c : chain) {
        if (c.get() == o) return true;
    }
    return false;
}
} // namespace

double Stage::focalLength() {
    // Taken from the default width, so a stage of another size keeps the same perspective: 375 /
    // tan(31.38 degrees) is about 614.7.
    static const double f = (DEFAULT_WIDTH / 2) / std::tan(qDegreesToRadians(FIELD_OF_VIEW) / 2);
    return f;
}

Stage::Stage(double width, double height) : m_width(width), m_height(height) {
    DisplayObject::setStageRecursive(this);
}

Stage::~Stage() = default;

int Stage::frameRate() const { return Clock::FRAME_RATE; }

std::shared_ptr<InteractiveObject> Stage::objectUnderPoint(QPointF p) const {
    const Hit h = hitChildren(p, QTransform());
    if (h.kind == Hit::Target && h.target) {
        if (auto io = const_cast<DisplayObject*>(h.target)->sharedAs<InteractiveObject>()) return io;
    }
    return const_cast<Stage*>(this)->sharedAs<InteractiveObject>();
}

bool Stage::handCursorAt(QPointF p) const {
    // One willing ancestor is enough: a plain child of a sprite in button mode shows the hand too.
    for (DisplayObject* d = objectUnderPoint(p).get(); d; d = d->parent()) {
        if (auto* io = dynamic_cast<InteractiveObject*>(d); io && io->showsHandCursor()) return true;
    }
    return false;
}

void Stage::dispatchMouse(const std::shared_ptr<InteractiveObject>& target, const QString& type, QPointF p, Modifiers m,
                          int delta, const std::shared_ptr<InteractiveObject>& related, bool bubbles) {
    if (!target) return;
    MouseEvent e(type, bubbles, p, target->globalToLocal(p));
    e.shiftKey = m.shift;
    e.ctrlKey = m.ctrl;
    e.altKey = m.alt;
    // Handlers set m_buttonDown before they dispatch, so mouseDown says true while mouseUp and
    // click say false.
    e.buttonDown = m_buttonDown;
    e.isTouch = m_mouseIsTouch;
    e.delta = delta;
    e.relatedObject = related;
    target->dispatchEvent(e);
}

void Stage::notifyPointerState(const std::shared_ptr<InteractiveObject>& o) {
    if (!o) return;
    // Both flags are read from the stage's members, so callers must update m_over, m_pressed and
    // m_buttonDown first.
    const bool over = m_over.lock() == o;
    const bool pressed = m_buttonDown && m_pressed.lock() == o;
    o->pointerStateChanged(over, pressed);
}

void Stage::updateOver(const std::shared_ptr<InteractiveObject>& target, QPointF p, Modifiers m) {
    auto old = m_over.lock();
    if (old == target) return;
    m_over = target;
    // Both chains are taken before any event goes out, so a listener that moves objects about
    // cannot change who hears the roll events. Going from A to its sibling B under P, A hears
    // rollOut and B rollOver; P is in both chains and hears neither.
    const auto oldChain = chainOf(old);
    const auto newChain = chainOf(target);
    if (old && old->stage() == this) { // an object taken off the stage hears no more of the pointer
        dispatchMouse(old, MouseEvent::MOUSE_OUT, p, m, 0, target);
        for (const auto& o : oldChain) {
            if (!inChain(newChain, o.get())) dispatchMouse(o, MouseEvent::ROLL_OUT, p, m, 0, target, false);
        }
    }
    if (target) {
        dispatchMouse(target, MouseEvent::MOUSE_OVER, p, m, 0, old);
        // Entering runs from the outermost ancestor inwards, the reverse of leaving.
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
            if (!inChain(oldChain, it->get())) dispatchMouse(*it, MouseEvent::ROLL_OVER, p, m, 0, old, false);
        }
    }
    // Since m_over has already moved on, the old object is told it is no longer under the pointer.
    notifyPointerState(old);
    notifyPointerState(target);
}

void Stage::handlePointerDown(QPointF p, Modifiers m) {
    if (!usablePoint(p)) return;
    // Holds the stage through the call, as a listener may drop the last other reference to it.
    auto self = sharedAs<Stage>();
    m_pointer = p;
    m_buttonDown = true;
    auto target = objectUnderPoint(p);
    updateOver(target, p, m);
    m_pressed = target;
    if (target && target->takesFocusOnClick()) {
        setFocus(target);
        // Outside setFocus, which returns early for an object already focused, so a second press
        // in the same field still reaches it.
        target->pointerPressedAt(target->globalToLocal(p), m.shift);
    } else if (auto f = m_focus.lock(); f && f != target) {
        setFocus(nullptr);
    }
    // updateOver notified before m_pressed was set, or not at all if the target stayed the same;
    // this call reports the press.
    notifyPointerState(target);
    dispatchMouse(target, MouseEvent::MOUSE_DOWN, p, m);
}

void Stage::handlePointerMove(QPointF p, Modifiers m) {
    if (!usablePoint(p)) return;
    auto self = sharedAs<Stage>();
    m_pointer = p;
    auto target = objectUnderPoint(p);
    updateOver(target, p, m);
    updateDrag(p);
    // Goes to the object pressed, not the one now under the pointer, so the gesture carries on
    // outside its bounds.
    if (auto pressed = m_pressed.lock(); m_buttonDown && pressed && pressed == m_focus.lock()) {
        pressed->pointerDraggedTo(pressed->globalToLocal(p));
    }
    dispatchMouse(target, MouseEvent::MOUSE_MOVE, p, m);
}

void Stage::handlePointerUp(QPointF p, Modifiers m) {
    if (!usablePoint(p)) return;
    auto self = sharedAs<Stage>();
    m_pointer = p;
    m_buttonDown = false;
    auto target = objectUnderPoint(p);
    auto pressed = m_pressed.lock();
    // Cleared before the notifications so that they report the release; the local copy is kept for
    // the click test.
    m_pressed.reset();
    updateOver(target, p, m);
    notifyPointerState(pressed);
    notifyPointerState(target);
    dispatchMouse(target, MouseEvent::MOUSE_UP, p, m);
    // A mouseUp listener may have taken the target off the stage, and then there is no click.
    if (pressed && pressed == target && target->stage() == this) dispatchMouse(target, MouseEvent::CLICK, p, m);
    if (m_mouseIsTouch) updateOver(nullptr, p, m); // a lifted finger is over nothing
}

void Stage::handleWheel(QPointF p, int delta, Modifiers m) {
    if (!usablePoint(p)) return;
    auto self = sharedAs<Stage>();
    m_pointer = p;
    dispatchMouse(objectUnderPoint(p), MouseEvent::MOUSE_WHEEL, p, m, delta);
}

std::shared_ptr<InteractiveObject> Stage::keyTarget() const {
    auto f = m_focus.lock();
    // Leaving the stage does not clear m_focus here, so a focused object that is elsewhere is
    // passed over for the stage.
    if (f && f->stage() == this) return f;
    return const_cast<Stage*>(this)->sharedAs<InteractiveObject>();
}

bool Stage::handleKeyDown(int keyCode, Modifiers m, const QString& text) {
    auto self = sharedAs<Stage>();
    auto target = keyTarget();
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode, m.shift, text.isEmpty() ? 0 : text.at(0).unicode());
    e.ctrlKey = m.ctrl;
    e.altKey = m.alt;
    const bool proceed = target ? target->dispatchEvent(e) : dispatchEvent(e);
    if (!proceed) return false;
    // The focus is read again because a keyDown listener may have moved it; the key then goes to
    // the new holder.
    if (auto f = m_focus.lock(); f && f->stage() == this) f->keyPressedWhileFocused(e, text);
    return true;
}

bool Stage::handleKeyUp(int keyCode, Modifiers m) {
    auto self = sharedAs<Stage>();
    auto target = keyTarget();
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode, m.shift);
    e.ctrlKey = m.ctrl;
    e.altKey = m.alt;
    return target ? target->dispatchEvent(e) : dispatchEvent(e);
}

void Stage::handleInputMethod(const QString& preedit, const QString& commit, int replaceStart, int replaceLength) {
    auto f = std::dynamic_pointer_cast<TextField>(m_focus.lock());
    if (f && f->stage() == this) f->inputMethod(preedit, commit, replaceStart, replaceLength);
}

void Stage::setFocus(std::shared_ptr<InteractiveObject> object) {
    auto old = m_focus.lock();
    if (old == object) return;
    // Set before the events, so a focusOut listener already sees the new focus.
    m_focus = object;
    Clock::requestFrame(); // the window's input method follows the focus on the next frame
    if (old) {
        old->focusChanged(false);
        FocusEvent out(FocusEvent::FOCUS_OUT, true);
        old->dispatchEvent(out);
    }
    if (object) {
        object->focusChanged(true);
        FocusEvent in(FocusEvent::FOCUS_IN, true);
        object->dispatchEvent(in);
    }
}

void Stage::beginDrag(std::shared_ptr<Sprite> sprite, bool lockCenter, std::optional<QRectF> bounds) {
    if (!sprite || !sprite->parent()) return;
    const QPointF inParent = sprite->parent()->globalToLocal(m_pointer);
    // The offset keeps the grabbed point under the pointer: pointer at (120, 50) and sprite at
    // (100, 40) give (20, 10), so a move to (130, 60) puts the sprite at (110, 50).
    const QPointF offset = lockCenter ? QPointF() : inParent - QPointF(sprite->x(), sprite->y());
    // Replaces any drag in progress. Bounds of negative size are normalized because std::clamp
    // needs its low limit not above its high one.
    m_drag = Drag{sprite, offset, bounds ? std::optional<QRectF>(bounds->normalized()) : std::nullopt};
}

void Stage::endDrag(const Sprite* sprite) {
    // Only the sprite being dragged can end the drag; a stop from another leaves it running.
    if (m_drag && m_drag->sprite.lock().get() == sprite) m_drag.reset();
}

void Stage::updateDrag(QPointF p) {
    if (!m_drag) return;
    auto sprite = m_drag->sprite.lock();
    if (!sprite || !sprite->parent() || sprite->stage() != this) { // taken off the stage: the drag ends
        m_drag.reset();
        return;
    }
    // Converted anew on each move, so a parent that has itself moved is allowed for.
    QPointF pos = sprite->parent()->globalToLocal(p) - m_drag->offset;
    if (m_drag->bounds) {
        const QRectF& b = *m_drag->bounds;
        pos.setX(std::clamp(pos.x(), b.left(), b.right()));
        pos.setY(std::clamp(pos.y(), b.top(), b.bottom()));
    }
    sprite->setPosition(pos.x(), pos.y());
}

} // namespace rt
