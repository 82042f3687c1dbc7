/*
 * Gives a scroller its common settings and place, and tells a tap on it from a drag. The two parts
 * are separate: setDefault() registers no listeners, so isTap() means something only after
 * watchTapVersusDrag() was called for that scroller. The press and move listeners write their
 * findings into the scroller itself, and isTap() reads them from there.
 */
#include "app/model/module/SettingTouchScroll.h"

#include "app/model/ZelCtrl.h"
#include "korvane7/data/MathCode.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

namespace {
constexpr double WHEEL_STEP = 15;
constexpr double BAR_GAP = 0;
constexpr double GLIDE_TIME = 5;
constexpr double BLUR_SPEED_DIVISOR = 15;
constexpr double HOLD_AREA = 0;
constexpr double DENSITY = 1.5;

// The pointer's height in the scroller's viewport.
double viewportY(const rt::TouchScroller& scroller, const rt::MouseEvent& event) {
    return scroller.globalToLocal(event.stagePos()).y();
}
} // namespace

void SettingTouchScroll::setDefault(rt::TouchScroller& scroller, const std::shared_ptr<rt::DisplayObject>& content,
                                    rt::DisplayObjectContainer& parent, Viewport phone, Viewport desktop,
                                    bool plainTouch) {
    scroller.setContent(content);
    scroller.setVirtualBackground(true);
    scroller.setWheelStep(WHEEL_STEP);
    scroller.setVerticalOnly(true);
    scroller.setEasing(rt::TouchScroller::Easing::StrongEaseOut);
    scroller.setScrollBarGap(BAR_GAP);
    scroller.setGlideTime(GLIDE_TIME);
    scroller.setBlur(false, BLUR_SPEED_DIVISOR);
    scroller.setPercentY(0);
    scroller.setPercentX(0);
    scroller.setMouseDrag(false);
    scroller.setTouchDrag(true);
    scroller.setStickyTouch(!plainTouch);
    scroller.setHoldArea(HOLD_AREA);
    scroller.setDensityMultiplier(DENSITY);
    scroller.setScrollOnRelease(true);

    parent.addChild(scroller.sharedAs<rt::DisplayObject>());
    // The form is read at this moment; if it changes later, the viewport stays until the next
    // call.
    const Viewport& at = ZelCtrl::gi().isMobile ? phone : desktop;
    scroller.setViewport(at.x, at.y, at.width, at.height);
}

void SettingTouchScroll::watchTapVersusDrag(rt::TouchScroller& scroller) {
    // A raw pointer is enough because the listeners hang on the scroller itself; a shared pointer
    // captured here would let the scroller keep itself alive.
    rt::TouchScroller* self = &scroller;
    scroller.addEventListener(rt::MouseEvent::MOUSE_DOWN, [self](rt::Event& e) {
        auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
        if (!mouse) return;
        self->isScrolled = false;
        // Holds a height in the scroller's own units, not a percentage.
        self->downYperc = viewportY(*self, *mouse);
    }, self);
    scroller.addEventListener(rt::MouseEvent::MOUSE_MOVE, [self](rt::Event& e) {
        auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
        if (!mouse) return;
        // The flag is only ever set here, so a finger that drags away and comes back to its
        // starting height still counts as dragging until the next press.
        if (korvane7::MathCode::getAbsGap(self->downYperc, viewportY(*self, *mouse)) > rt::TouchScroller::BLOCK_CNT)
            self->isScrolled = true;
    }, self);
}

bool SettingTouchScroll::isTap(const rt::TouchScroller& scroller) {
    return !scroller.isScrolled;
}

} // namespace zel
