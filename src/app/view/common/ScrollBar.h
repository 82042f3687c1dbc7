#pragma once

#include "app/view/kit/SymbolView.h"

#include <optional>

namespace rt {
class MouseEvent;
class Sprite;
} // namespace rt

namespace zel {

// The vertical drag bar beside a desktop list or panel. It scrolls nothing itself: a drag of its
// thumb reports a fraction from 0 to 1 in tenths (rt::Event::CHANGE on every move of the drag and
// once at its release, `percentage()` already updated), and the host moves its own content. When
// the content moved by other means (the wheel), the host puts the thumb back with setScroll().
//
// The thumb is dragged between 0 and `max` - 5; setScroll() puts it between 5 and `max`. Hosts
// normally use it through ScrollPane, which keeps the step position that both inputs drive.
class ScrollBar : public SymbolView {
public:
    // The thumb's topmost place when set from outside.
    static constexpr double MIN = 5;

    // Placed at (x, y) on its host, with a track of `max` pixels.
    ScrollBar(double x, double y, double max);

    // A new track length; the drag range becomes 0 .. max - 5.
    void setRectMax(double max);
    // Shows that look of the thumb (1 the first, 2 the host's accent); under the pointer and while
    // dragged the thumb shows the look's over frame (look + 2).
    void setBarType(uint look);
    // Puts the thumb at fraction × max + 5, held between 5 and max. Reports nothing.
    void setScroll(double fraction);
    // The fraction of the last drag (0 to 1, cut to tenths); none before the first drag.
    std::optional<double> percentage() const { return m_per; }
    double max() const { return m_max; }
    bool isDragging() const { return m_dragging; }
    const std::shared_ptr<rt::MovieClip>& thumb() const { return m_bar; }

    void dispose() override;

private:
    void onThumbDown(rt::MouseEvent& event);
    void onStageMove(rt::MouseEvent& event);
    void onStageUp(rt::MouseEvent& event);
    void stopDragging();
    void report();
    void showLook();

    std::shared_ptr<rt::MovieClip> m_bar;
    rt::DisplayObjectPtr m_track;
    double m_max = 0;
    double m_thumbHeight = 0;
    uint m_look = 1;
    bool m_over = false;
    std::optional<double> m_per;
    bool m_dragging = false;
    std::weak_ptr<rt::Stage> m_dragStage; // the stage listened to while dragging
};

} // namespace zel
