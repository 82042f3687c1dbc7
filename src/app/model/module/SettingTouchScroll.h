#pragma once

#include <memory>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class TouchScroller;
}

namespace zel {

// The one set-up of every scrolling list and long page: the same feel everywhere, the phone or the
// desktop viewport by the form, and the tap-versus-drag rule that rows which take taps follow.
class SettingTouchScroll {
public:
    SettingTouchScroll() = delete;

    struct Viewport {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    // Configures the scroller for the content, adds it on top of the parent and places it at the
    // viewport of the form. The position goes back to 0 %: a second call returns to the top.
    // Plain touch false turns sticky touch on.
    static void setDefault(rt::TouchScroller& scroller, const std::shared_ptr<rt::DisplayObject>& content,
                           rt::DisplayObjectContainer& parent, Viewport phone, Viewport desktop,
                           bool plainTouch = true);

    // The tap-versus-drag rule: a press clears `isScrolled` and notes where it began in `downYperc`;
    // a move farther than BLOCK_CNT from there sets `isScrolled`. The listeners live as long as the
    // scroller. Measured in the scroller's own coordinates, which do not move with the content.
    static void watchTapVersusDrag(rt::TouchScroller& scroller);
    // A release on a row is a tap (not the end of a drag).
    static bool isTap(const rt::TouchScroller& scroller);
};

} // namespace zel
