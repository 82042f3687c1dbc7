#pragma once

#include "runtime/core/TimerHandle.h"
#include "runtime/display/Sprite.h"

namespace rt {

class MouseEvent;
class Shape;

// Scrolls one content object vertically inside a viewport that clips it: dragging (by touch, and by
// mouse when allowed) moves the content with the pointer and a release glides on with a strong
// ease-out; the wheel moves it in steps. The position is kept in percent: 0 with the content's top
// at the viewport's top, 100 with its bottom at the viewport's bottom.
//
// Screens tell a tap on a row from a drag with the two fields `isScrolled` and `downYperc` and the
// tolerance BLOCK_CNT (stage pixels).
class TouchScroller : public Sprite {
public:
    static constexpr double BLOCK_CNT = 10;
    enum class Easing { None, StrongEaseOut };

    TouchScroller();
    ~TouchScroller() override;

    // Written and read by the screens (tap versus drag).
    bool isScrolled = false;
    double downYperc = 0;

    void setContent(DisplayObjectPtr content);
    const DisplayObjectPtr& content() const { return m_content; }
    // Puts the scroller at (x, y) of its parent with a viewport of w x h.
    void setViewport(double x, double y, double w, double h);
    QSizeF viewportSize() const { return m_viewport; }

    // Position in percent; setting one moves the content there at once (and stops a glide).
    double percentY() const;
    void setPercentY(double percent);
    double percentX() const { return m_percentX; }
    void setPercentX(double percent) { m_percentX = percent; } // the scroller is vertical only
    // Moves the content to the position set, at once, without a glide (after the content changed).
    void _kell_goMover();
    bool isGliding() const { return m_glideFrame.isActive(); }

    // The feel of the scroller.
    void setVirtualBackground(bool on);
    void setWheelStep(double pixels) { m_wheelStep = pixels; }
    void setVerticalOnly(bool v) { m_verticalOnly = v; }
    void setEasing(Easing e) { m_easing = e; }
    void setScrollBarGap(double gap) { m_barGap = gap; }
    // Glide length in tenths of a second.
    void setGlideTime(double tenths) { m_glideTime = tenths; }
    void setBlur(bool on, double speedDivisor) { m_blur = on; m_blurDivisor = speedDivisor; }
    void setMouseDrag(bool on) { m_mouseDrag = on; }
    void setTouchDrag(bool on) { m_touchDrag = on; }
    void setStickyTouch(bool on) { m_stickyTouch = on; }
    void setHoldArea(double pixels) { m_holdArea = pixels; }
    void setDensityMultiplier(double m) { m_density = m; }
    void setScrollOnRelease(bool on) { m_scrollOnRelease = on; }
    bool stickyTouch() const { return m_stickyTouch; }
    double wheelStep() const { return m_wheelStep; }

private:
    double range() const; // how far the content can move up
    void moveContentTo(double y);
    void onDown(MouseEvent& e);
    void onMove(MouseEvent& e);
    void onUp(MouseEvent& e);
    void onWheel(MouseEvent& e);
    void endDrag();
    void glideTo(double y);
    void stopGlide();
    void glideStep();

    DisplayObjectPtr m_content;
    std::shared_ptr<Shape> m_mask;
    std::shared_ptr<Shape> m_background;
    QSizeF m_viewport;
    double m_percentY = 0;
    double m_percentX = 0;

    double m_wheelStep = 15;
    bool m_verticalOnly = true;
    Easing m_easing = Easing::StrongEaseOut;
    double m_barGap = 0;
    double m_glideTime = 5;
    bool m_blur = false;
    double m_blurDivisor = 15;
    bool m_mouseDrag = false;
    bool m_touchDrag = true;
    bool m_stickyTouch = false;
    double m_holdArea = 0;
    double m_density = 1.5;
    bool m_scrollOnRelease = true;
    bool m_virtualBackground = true;

    // Drag in progress.
    bool m_dragging = false;
    std::weak_ptr<Stage> m_dragStage;
    ListenerId m_moveListener = 0;
    ListenerId m_upListener = 0;
    double m_downLocalY = 0;
    double m_downContentY = 0;
    double m_velocity = 0; // local pixels per ms
    double m_lastY = 0;
    qint64 m_lastTime = 0;

    // Glide in progress.
    TimerHandle m_glideFrame;
    double m_glideFrom = 0;
    double m_glideTo = 0;
    qint64 m_glideStart = 0;
    qint64 m_glideDuration = 0;
};

} // namespace rt
