/*
 * Turns the pages of a long horizontal strip by drag or arrow and keeps m_page, the arrows, the
 * dots and the strip's position in agreement. Every turn goes through changePage, which starts a
 * slide; a frame callback updates page visibility until both drag and slide have ended. A press
 * hands the strip to the mouse, and the release decides which page it settles on. Input is armed
 * only after setFirstGuide has run and the guide is on a stage. Closing waits briefly, then
 * dispose announces the end before taking anything apart.
 */
#include "app/view/common/Guide.h"

#include "app/ZelFacade.h"
#include "app/consts/FrontView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/CommonRequestData.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/viewControl/Slider.h"
#include "runtime/core/Clock.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace zel {

Guide::Guide() : SymbolView(QStringLiteral("Guide")) {
    m_stepMc = part<rt::Sprite>(QStringLiteral("stepMc"));
    m_leftBtn = part(QStringLiteral("leftBtn"));
    m_rightBtn = part(QStringLiteral("rightBtn"));
    m_btnClose = part(QStringLiteral("btnClose"));
    m_btnCloseNever = part(QStringLiteral("btnCloseNever"));
    for (int i = 0; i < PAGE_COUNT; ++i) m_pages.append(part(QStringLiteral("stepMc.page%1").arg(i)));

    m_dotContainer = std::make_shared<rt::Sprite>();
    m_dotContainer->setName(QStringLiteral("dots"));
    m_dotContainer->setMouseEnabled(false);
    m_dotContainer->setMouseChildren(false);
    addChild(m_dotContainer);
    newMover();
    m_leftBtn->setVisible(false);
    showPagesInView();
}

// A page shows if any part of it lies between 0 and 750. With the strip at -1500 only page 2
// shows, as page 1 ends exactly at 0 and page 3 starts at 750; at -1100 pages 1 and 2 both show.
void Guide::showPagesInView() {
    const double stripX = m_stepMc->x();
    for (int i = 0; i < m_pages.size(); ++i) {
        const double left = stripX + i * PAGE_WIDTH;
        m_pages[i]->setVisible(left < PAGE_WIDTH && left + PAGE_WIDTH > 0);
    }
}

void Guide::watchStrip() {
    // One callback serves drag and slide alike; a held handle means it is already running.
    if (m_stripFrame || isDisposed()) return;
    m_stripFrame = rt::TimerHandle::frameCallback([this] { onStripFrame(); }, this);
}

void Guide::onStripFrame() {
    showPagesInView();
    // Checked after the visibility pass, so the resting position is still applied before the
    // callback stops.
    if (!m_dragging && !(m_mover && m_mover->isMoving())) unwatchStrip();
}

void Guide::unwatchStrip() {
    m_stripFrame.reset();
}

Guide::~Guide() = default;

void Guide::newMover() {
    // The old slider is disposed first, so two never drive the strip's x at once.
    if (m_mover) m_mover->dispose();
    m_mover = std::make_shared<korvane7::Slider>(m_stepMc, QStringLiteral("x"));
}

void Guide::setFirstGuide() {
    // Existing dots mark the set-up as done, so a repeated call changes nothing.
    if (isDisposed() || !m_dots.isEmpty()) return;
    // 16 dots of 17 and 15 gaps of 20 make 572. The first centre is then 375 - 286 + 8.5 = 97.5
    // and the last 97.5 + 15 * 37 = 652.5, which leaves equal margins on a 750 stage.
    const double rowWidth = PAGE_COUNT * DOT_DIAMETER + (PAGE_COUNT - 1) * (DOT_PITCH - DOT_DIAMETER);
    const double firstCentre = STAGE_CENTRE_X - rowWidth / 2 + DOT_DIAMETER / 2;
    for (int i = 0; i < PAGE_COUNT; ++i) {
        auto dot = std::make_shared<rt::Shape>();
        dot->graphics().beginFill(DOT_COLOUR);
        dot->graphics().drawCircle(0, 0, DOT_DIAMETER / 2);
        dot->graphics().endFill();
        dot->setPosition(firstCentre + i * DOT_PITCH, DOT_Y);
        m_dotContainer->addChild(dot);
        m_dots.append(dot);
    }
    // MOVE_BACK leaves the page number alone and only brings arrows, dots and strip into line with
    // it.
    changePage(MOVE_BACK);
    if (stage()) arm();
    else {
        m_armWhenOnStage = true;
        addEventListener(rt::Event::ADDED_TO_STAGE, this, &Guide::onAddedToStage);
    }
}

void Guide::onAddedToStage() {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &Guide::onAddedToStage);
    if (m_armWhenOnStage) arm();
}

void Guide::arm() {
    // Arming happens once, whichever of the two paths gets here, so no listener is added twice.
    if (m_armed || isDisposed()) return;
    m_armed = true;
    m_armWhenOnStage = false;
    m_leftBtn->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Guide::onLeft);
    m_rightBtn->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Guide::onRight);
    m_btnClose->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Guide::onClose);
    m_btnCloseNever->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Guide::onCloseNever);
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Guide::onPress);
}

void Guide::changePage(Move move) {
    if (move == MOVE_RIGHT) ++m_page;
    else if (move == MOVE_LEFT) --m_page;
    // A swipe past either end stays on the end page, and the strip slides back to it.
    m_page = std::clamp(m_page, 0, PAGE_COUNT - 1);
    m_leftBtn->setVisible(m_page != 0);
    m_rightBtn->setVisible(m_page != PAGE_COUNT - 1);
    // Page n rests at -n * 750, so page 3 puts the strip at -2250.
    if (m_mover) m_mover->move(-m_page * PAGE_WIDTH);
    watchStrip();
    for (int i = 0; i < m_dots.size(); ++i) {
        m_dots[i]->setAlpha(1);
        m_dots[i]->setVisible(i == m_page);
    }
}

void Guide::onLeft() {
    changePage(MOVE_LEFT);
}

void Guide::onRight() {
    changePage(MOVE_RIGHT);
}

// A press anywhere (arrows and close buttons too) starts a swipe of the strip.
void Guide::onPress(rt::MouseEvent& event) {
    Q_UNUSED(event);
    rt::Stage* onStage = stage();
    if (!onStage) return;
    // No new press is heard until the release adds this listener back, so one drag cannot start
    // inside another.
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Guide::onPress);
    const double stripWidth = m_stepMc->width();
    // The zero height pins y, while x may run one strip width either way.
    m_stepMc->startDrag(false, QRectF(-stripWidth, m_stepMc->y(), 2 * stripWidth, 0));
    auto shared = onStage->sharedAs<rt::Stage>();
    // The release is heard on the stage, so it counts even when the pointer has left the guide.
    // The weak pointer lets onRelease and dispose unhook from that same stage without keeping it
    // alive.
    m_releaseStage = shared;
    shared->addEventListener(rt::MouseEvent::MOUSE_UP, this, &Guide::onRelease);
    m_pressX = m_stepMc->x();
    m_dragging = true;
    newMover(); // stops a slide under way
    watchStrip();
}

void Guide::onRelease(rt::MouseEvent& event) {
    Q_UNUSED(event);
    m_dragging = false;
    m_stepMc->stopDrag();
    if (auto releaseStage = m_releaseStage.lock())
        releaseStage->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &Guide::onRelease);
    m_releaseStage.reset();
    // The drag is already cleaned up here; a disposed guide must not start listening for presses
    // again.
    if (isDisposed()) return;
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Guide::onPress);
    // From -750 to -900 is -150, which turns to the next page; a move of 60 slides back, and
    // exactly 100 already turns. After a plain arrow press the distance is small, so MOVE_BACK
    // settles on the page the arrow chose.
    const double moved = m_stepMc->x() - m_pressX;
    if (std::abs(moved) < SWIPE_THRESHOLD) changePage(MOVE_BACK);
    else changePage(moved < 0 ? MOVE_RIGHT : MOVE_LEFT);
}

void Guide::onClose() {
    closeSoon();
}

void Guide::onCloseNever() {
    // Once closing has begun, a further press must not send the settings again.
    if (m_closing) return;
    // Set before the request goes out, so the new value is in place when the settings are handled.
    ZelCtrl::gi().isBlockGuidePopup = true;
    ZelFacade::gi().sendNotification(ZelCMD::COMMON_REQUEST, CommonRequestData(CommonRequestData::SETTING_STATE));
    closeSoon();
}

void Guide::closeSoon() {
    if (m_closing) return;
    m_closing = true;
    // The delay lets the press that closes the guide finish its way through the other listeners,
    // onPress among them, before the parts are released.
    rt::Clock::instance().setTimeout(CLOSE_DELAY_MS, [this] { dispose(); }, this);
}

void Guide::dispose() {
    // m_going covers the time during the event below, when isDisposed is not yet true.
    if (m_going || isDisposed()) return;
    m_going = true; // the opener may dispose it again while it hears the event
    // Told while still in place, so the opener hears it bubble up.
    korvane7::CustomEvent gone(FrontView::FRONT_CUSTOM_EVENT, korvane7::CustomEventData(FrontView::EVENT_POPUP_OFF));
    dispatchEvent(gone);

    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &Guide::onAddedToStage);
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Guide::onPress);
    m_leftBtn->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Guide::onLeft);
    m_rightBtn->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Guide::onRight);
    m_btnClose->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Guide::onClose);
    m_btnCloseNever->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Guide::onCloseNever);
    // The close buttons also start a drag, and 10 ms later the mouse may still be down, so the
    // drag and the stage's release listener can both be active here.
    m_stepMc->stopDrag();
    if (auto releaseStage = m_releaseStage.lock())
        releaseStage->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &Guide::onRelease);
    m_releaseStage.reset();
    if (m_mover) m_mover->dispose();
    m_mover.reset();
    unwatchStrip();
    m_dots.clear();
    m_pages.clear();
    SymbolView::dispose();
}

} // namespace zel
