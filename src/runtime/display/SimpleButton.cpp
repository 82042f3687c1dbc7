/*
 * Shows one of three faces, picked by the pointer state, and takes pointer hits through a separate
 * hit object. Faces are held outside the child list, so bounds and shape tests are forwarded to
 * the current face with its own transform applied.
 */
#include "runtime/display/SimpleButton.h"

namespace rt {

SimpleButton::SimpleButton(DisplayObjectPtr up, DisplayObjectPtr over, DisplayObjectPtr down, DisplayObjectPtr hit)
    : m_up(std::move(up)), m_over(std::move(over)), m_down(std::move(down)), m_hit(std::move(hit)) {
    // Uses are counted per slot: one object serving as all three faces counts 3, and the
    // destructor takes the same 3 back.
    for (const auto* face : {&m_up, &m_over, &m_down}) useFace(*face, +1);
}

SimpleButton::~SimpleButton() {
    for (const auto* face : {&m_up, &m_over, &m_down}) useFace(*face, -1);
}

void SimpleButton::useFace(const DisplayObjectPtr& face, int uses) {
    if (face) face->m_faceUses += uses;
}

void SimpleButton::setFace(DisplayObjectPtr& slot, DisplayObjectPtr face) {
    useFace(slot, -1);
    slot = std::move(face);
    useFace(slot, +1);
    invalidate();
}

void SimpleButton::setUpState(DisplayObjectPtr face) { setFace(m_up, std::move(face)); }
void SimpleButton::setOverState(DisplayObjectPtr face) { setFace(m_over, std::move(face)); }
void SimpleButton::setDownState(DisplayObjectPtr face) { setFace(m_down, std::move(face)); }
// The hit object is not counted as a face use, so it bypasses setFace.
void SimpleButton::setHitTestState(DisplayObjectPtr face) { m_hit = std::move(face); invalidate(); }

void SimpleButton::setEnabled(bool v) {
    m_enabled = v;
    // Pointer changes are ignored while disabled, so an Over or Down face would otherwise stay.
    if (!v) m_state = State::Up;
    invalidate();
}

const DisplayObjectPtr& SimpleButton::currentFace() const {
    switch (m_state) {
    case State::Over: return m_over;
    case State::Down: return m_down;
    case State::Up: break;
    }
    return m_up;
}

void SimpleButton::pointerStateChanged(bool over, bool pressed) {
    if (!m_enabled) return;
    // Pressed counts only while over: dragging off gives Up.
    const State next = over ? (pressed ? State::Down : State::Over) : State::Up;
    if (next != m_state) {
        m_state = next;
        invalidate();
    }
}

DisplayObject::Hit SimpleButton::hitPointer(QPointF global, const QTransform& concat) const {
    if (!mouseEnabled() || !m_hit) return {};
    if (!m_hit->hitShapeAt(global, m_hit->concatIn(concat))) return {};
    // The button itself is the target, never the hit object.
    return {Hit::Target, this};
}

bool SimpleButton::hitShapeAt(QPointF global, const QTransform& concat) const {
    const auto& face = currentFace();
    return face && face->visible() && face->hitShapeAt(global, face->concatIn(concat));
}

void SimpleButton::addBoundsTo(BoundsAcc& acc, const QTransform& concat, const QTransform& stageToTarget) const {
    const auto& face = currentFace();
    if (face && face->visible()) face->addBoundsTo(acc, face->concatIn(concat), stageToTarget);
}

} // namespace rt
