/*
 * Turns a drag of the thumb into a fraction and announces it with a CHANGE event. A press on the
 * thumb starts the drag and listens on the stage, so moves and the release are heard even when the
 * pointer has left the thumb. Both end in report(), which stores the fraction before it
 * dispatches. The thumb's own press listener is off while a drag runs and returns at the release.
 */
#include "app/view/common/ScrollBar.h"

#include "korvane7/data/MathCode.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"

#include <algorithm>

namespace zel {

namespace {
constexpr int OVER_FRAMES = 2; // the over frame of look n is n + 2
} // namespace

ScrollBar::ScrollBar(double x, double y, double max) : SymbolView(QStringLiteral("ScrollBar")) {
    m_bar = part<rt::MovieClip>(QStringLiteral("bar"));
    m_track = part(QStringLiteral("track"));
    m_thumbHeight = m_bar->height();
    m_bar->setButtonMode(true);
    setButtonMode(true);
    setPosition(x, y);
    setRectMax(max);
    m_bar->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ScrollBar::onThumbDown);
    m_bar->addEventListener(rt::MouseEvent::ROLL_OVER, [this](rt::Event&) { m_over = true; showLook(); }, this);
    m_bar->addEventListener(rt::MouseEvent::ROLL_OUT, [this](rt::Event&) { m_over = false; showLook(); }, this);
}

void ScrollBar::setRectMax(double max) {
    m_max = max;
    // The track reaches the thumb's foot at its lowest place.
    m_track->setHeight(std::max(0.0, m_max) + m_thumbHeight);
}

void ScrollBar::setBarType(uint look) {
    m_look = std::max(1u, look);
    showLook();
}

void ScrollBar::showLook() {
    // Look 1 shows frame 1 at rest and frame 3 under the pointer. Dragging holds the over frame
    // even if the pointer slips off.
    m_bar->gotoAndStop(static_cast<int>(m_look) + (m_over || m_dragging ? OVER_FRAMES : 0));
}

void ScrollBar::setScroll(double fraction) {
    // With max 205, a fraction of 0.5 gives 107.5, and 1 gives 210, held at 205. The upper bound
    // is raised to MIN because std::clamp needs its bounds in order.
    m_bar->setY(std::clamp(fraction * m_max + MIN, MIN, std::max(MIN, m_max)));
}

void ScrollBar::onThumbDown(rt::MouseEvent&) {
    rt::Stage* onStage = this->stage();
    const auto stage = onStage ? onStage->sharedAs<rt::Stage>() : nullptr;
    if (m_dragging || !stage) return;
    m_bar->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ScrollBar::onThumbDown);
    m_dragging = true;
    showLook();
    m_dragStage = stage;
    m_bar->startDrag(false, QRectF(m_bar->x(), 0, 0, std::max(0.0, m_max - MIN)));
    stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &ScrollBar::onStageMove);
    stage->addEventListener(rt::MouseEvent::MOUSE_UP, this, &ScrollBar::onStageUp);
}

void ScrollBar::onStageMove(rt::MouseEvent&) {
    report();
}

void ScrollBar::onStageUp(rt::MouseEvent&) {
    // The drag ends before the report, so a CHANGE handler finds isDragging() false at the
    // release.
    stopDragging();
    m_bar->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ScrollBar::onThumbDown);
    report();
}

void ScrollBar::stopDragging() {
    if (!m_dragging) return;
    m_dragging = false;
    showLook();
    m_bar->stopDrag();
    if (auto stage = m_dragStage.lock()) {
        stage->removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &ScrollBar::onStageMove);
        stage->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ScrollBar::onStageUp);
    }
    m_dragStage.reset();
}

void ScrollBar::report() {
    const double range = m_max - MIN;
    // With max 205 the range is 200: y 90 gives 0.45, and y 10 gives 0.05, which becomes 0. A
    // range of 0 or less skips the division.
    double fraction = range > 0 ? m_bar->y() / range : 0;
    // Less than a tenth of the way counts as the top.
    if (fraction < 0.1) fraction = 0;
    else if (fraction > 1) fraction = 1;
    m_per = korvane7::MathCode::getRoundNumber(fraction, 1);
    rt::Event change(rt::Event::CHANGE);
    dispatchEvent(change);
}

void ScrollBar::dispose() {
    if (isDisposed()) return;
    stopDragging();
    m_bar->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ScrollBar::onThumbDown);
    SymbolView::dispose();
}

} // namespace zel
