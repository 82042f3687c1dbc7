/*
 * Moves one content object between y = -range() and 0 behind a mask, driven by a drag, the wheel
 * or a glide. All three go through moveContentTo(), which clamps y and derives the percentage from
 * it; setPercentY() and _kell_goMover() go the other way, from the percentage to y. A press adds
 * move and release listeners to the stage; the release removes them and may start a glide, which a
 * frame callback advances. A new press, a wheel step or a position set cancels a running glide
 * first, so it can't pull the content away again.
 */
#include "runtime/services/TouchScroller.h"

#include "runtime/display/MouseEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
// A release faster than this (local pixels per ms) glides on.
constexpr double MIN_GLIDE_SPEED = 0.05;
// How far a glide carries per unit of release speed, in ms of travel at that speed.
constexpr double GLIDE_CARRY_MS = 300;
} // namespace

TouchScroller::TouchScroller() : m_mask(std::make_shared<Shape>()), m_background(std::make_shared<Shape>()) {
    addChild(m_background);
    addChild(m_mask);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &TouchScroller::onDown);
    addEventListener(MouseEvent::MOUSE_WHEEL, this, &TouchScroller::onWheel);
}

TouchScroller::~TouchScroller() {
    stopGlide();
    endDrag();
}

void TouchScroller::setContent(DisplayObjectPtr content) {
    if (content == m_content) return;
    stopGlide();
    if (m_content) {
        m_content->setMask(nullptr);
        removeChild(m_content);
    }
    m_content = std::move(content);
    if (!m_content) return;
    addChildAt(m_content, 1); // above the background, below the mask
    m_content->setMask(m_mask);
    m_content->setX(0);
    // The percentage outlives the old content, so the new one opens at the same relative place. If
    // it fits the viewport, the range is 0 and the percentage falls to 0.
    moveContentTo(-m_percentY / 100.0 * range());
}

void TouchScroller::setViewport(double x, double y, double w, double h) {
    setPosition(x, y);
    m_viewport = QSizeF(std::max(0.0, w), std::max(0.0, h));
    m_mask->graphics().clear();
    m_mask->graphics().beginFill(0x000000, 1.0);
    m_mask->graphics().drawRect(0, 0, m_viewport.width(), m_viewport.height());
    m_mask->graphics().endFill();
    setVirtualBackground(m_virtualBackground);
    // The range depends on the viewport's height, so y is worked out again from the unchanged
    // percentage.
    _kell_goMover();
}

void TouchScroller::setVirtualBackground(bool on) {
    m_virtualBackground = on;
    // An invisible fill under the content, so a drag can start between its rows.
    m_background->graphics().clear();
    if (!on) return;
    m_background->graphics().beginFill(0x000000, 0.0);
    m_background->graphics().drawRect(0, 0, m_viewport.width(), m_viewport.height());
    m_background->graphics().endFill();
}

double TouchScroller::range() const {
    if (!m_content) return 0;
    const QRectF bounds = m_content->getBounds(m_content.get());
    // The bottom edge is in the content's own coordinates and has to be scaled. Content 500 high
    // at scale 2 in a viewport of 300 gives 1000 - 300 = 700.
    const double extent = std::max(0.0, bounds.bottom()) * m_content->scaleY();
    return std::max(0.0, extent - m_viewport.height());
}

double TouchScroller::percentY() const {
    return m_percentY;
}

void TouchScroller::setPercentY(double percent) {
    // NaN has to be replaced before the clamp, which would let it through; infinite values count
    // as 0 as well.
    m_percentY = std::clamp(std::isfinite(percent) ? percent : 0.0, 0.0, 100.0);
    stopGlide();
    _kell_goMover();
}

void TouchScroller::_kell_goMover() {
    stopGlide();
    if (m_content) m_content->setY(-m_percentY / 100.0 * range());
}

void TouchScroller::moveContentTo(double y) {
    if (!m_content) return;
    const double r = range();
    const double clamped = std::clamp(y, -r, 0.0);
    m_content->setY(clamped);
    // With a range of 700, y = -350 gives 50 percent. A range of 0 is kept out of the division.
    m_percentY = r > 0 ? -clamped / r * 100.0 : 0.0;
}

void TouchScroller::onDown(MouseEvent& e) {
    if (!m_content || !(e.isTouch ? m_touchDrag : m_mouseDrag)) return;
    Stage* onStage = stage();
    auto stage = onStage ? onStage->sharedAs<Stage>() : nullptr;
    if (!stage) return;
    stopGlide();
    // A press that follows another without a release would otherwise leave the earlier listeners
    // on the stage.
    endDrag();
    m_dragging = true;
    m_dragStage = stage;
    m_downLocalY = globalToLocal(e.stagePos()).y();
    m_downContentY = m_content->y();
    m_lastY = m_downLocalY;
    m_lastTime = Clock::instance().now();
    m_velocity = 0;
    // The stage hears moves and the release wherever the pointer goes.
    m_moveListener = stage->addEventListener(MouseEvent::MOUSE_MOVE, [this](Event& ev) {
        if (auto* m = dynamic_cast<MouseEvent*>(&ev)) onMove(*m);
    }, this);
    m_upListener = stage->addEventListener(MouseEvent::MOUSE_UP, [this](Event& ev) {
        if (auto* m = dynamic_cast<MouseEvent*>(&ev)) onUp(*m);
    }, this);
}

void TouchScroller::onMove(MouseEvent& e) {
    if (!m_dragging) return;
    const double y = globalToLocal(e.stagePos()).y();
    const qint64 now = Clock::instance().now();
    // Two moves within one millisecond would divide by zero. The last time and y then stay as they
    // are, so the next speed covers both moves.
    if (now > m_lastTime) {
        const double instant = (y - m_lastY) / double(now - m_lastTime);
        // From rest, 10 pixels in 10 ms give an instant speed of 1 and a velocity of 0.6; a second
        // such move gives 0.6 + 0.4 * 0.6 = 0.84.
        m_velocity = 0.6 * instant + 0.4 * m_velocity; // smoothed over the last moves
        m_lastTime = now;
        m_lastY = y;
    }
    // The distance is taken from the press, not from the last move, so clamping at an end loses
    // nothing: the pointer has to come back by its overshoot before the content follows.
    moveContentTo(m_downContentY + (y - m_downLocalY));
}

void TouchScroller::onUp(MouseEvent& e) {
    if (!m_dragging) return;
    // A pause before the release means the finger stopped: no glide.
    const bool paused = Clock::instance().now() - m_lastTime > 100;
    onMove(e);
    endDrag();
    if (paused) m_velocity = 0;
    // At 0.5 pixels per ms and the default density of 1.5, the target lies 0.5 * 300 * 1.5 = 225
    // pixels further on; glideTo() cuts it at the ends.
    if (m_scrollOnRelease && std::abs(m_velocity) >= MIN_GLIDE_SPEED && m_content)
        glideTo(m_content->y() + m_velocity * GLIDE_CARRY_MS * m_density);
}

void TouchScroller::endDrag() {
    m_dragging = false;
    // Without a drag the weak reference is empty and no listener is removed, so this may be called
    // at any time.
    if (auto stage = m_dragStage.lock()) {
        stage->removeEventListener(m_moveListener);
        stage->removeEventListener(m_upListener);
    }
    m_moveListener = m_upListener = 0;
    m_dragStage.reset();
}

void TouchScroller::onWheel(MouseEvent& e) {
    if (!m_content || e.delta == 0) return;
    stopGlide();
    moveContentTo(m_content->y() + e.delta * m_wheelStep);
}

void TouchScroller::glideTo(double y) {
    stopGlide();
    const double r = range();
    m_glideFrom = m_content->y();
    m_glideTo = std::clamp(y, -r, 0.0);
    if (m_easing == Easing::None || m_glideTo == m_glideFrom) {
        moveContentTo(m_glideTo);
        return;
    }
    m_glideStart = Clock::instance().now();
    // The default glide time of 5 gives 500 ms. The minimum of 1 keeps glideStep() from dividing
    // by zero.
    m_glideDuration = std::max<qint64>(1, qint64(m_glideTime * 100));
    m_glideFrame = TimerHandle::frameCallback([this] { glideStep(); }, this);
}

void TouchScroller::glideStep() {
    if (!m_content) {
        stopGlide();
        return;
    }
    // Progress follows the clock, not the number of frames, so a late frame jumps ahead and the
    // glide still ends on time.
    const double t = std::clamp(double(Clock::instance().now() - m_glideStart) / double(m_glideDuration), 0.0, 1.0);
    // At half the time, 1 - 0.5^5 = 0.97 of the way is already covered.
    const double eased = 1.0 - std::pow(1.0 - t, 5); // strong ease-out
    moveContentTo(m_glideFrom + (m_glideTo - m_glideFrom) * eased);
    if (t >= 1.0) stopGlide();
}

void TouchScroller::stopGlide() {
    m_glideFrame.reset();
}

} // namespace rt
