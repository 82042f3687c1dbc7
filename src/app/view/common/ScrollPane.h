#pragma once

#include "runtime/display/Sprite.h"

#include <QPointF>
#include <memory>

namespace korvane7 {
class Slider;
}

namespace zel {

class ScrollBar;

// The scrolled list of a desktop page or panel: a content container under the host's mask, moved in
// whole steps by the mouse wheel and by a ScrollBar beside it. The host adds its rows to content(),
// tells the pane how many there are (setRows) and forwards the wheel (scrollEH); both inputs set
// one step position from 0 to the maximum, and the content eases to originY - position × stepSize.
//
//     ScrollPane::Numbers numbers;
//     numbers.stepSize = 92;                 // the host's line height
//     numbers.barPlace = {1180, 216};
//     numbers.trackLength = 580;
//     m_pane = std::make_shared<ScrollPane>(numbers, part(QStringLiteral("maskMc")));
//     addChild(m_pane);
//     for (...) m_pane->content()->addChild(row);
//     m_pane->setRows(rows.size());
//     void scrollEH(int delta) { m_pane->scrollEH(delta); }
//
// The wheel: a delta of 3 (one notch) moves one step, a larger delta three, 1 or 2 none (the bar is
// still put at the position); a negative delta moves down the list. A list of fewer than
// `wheelMinRows` rows ignores the wheel (its bar still works). The position may reach the row count,
// which scrolls every row out of view. A drag of the bar sets the position to its fraction times the
// maximum, cut to a whole step; the bar is not set back.
class ScrollPane : public rt::Sprite {
public:
    struct Numbers {
        double stepSize = 0;      // pixels per step
        bool wholePixels = false; // the content's offset cut toward zero to a whole pixel
        int wheelMinRows = 5;     // fewer rows: the wheel does nothing (0: the wheel always works)
        double originY = 0;       // the content's y at position 0
        QPointF barPlace;         // the bar's place on the pane
        double trackLength = 0;   // the bar's track (ScrollBar's max)
        uint barLook = 1;         // the thumb's look (ScrollBar::setBarType)
    };

    // `mask` (usually the host symbol's maskMc) clips the content; `content` is the host's own clip to
    // move, left where the host put it, or null for a container of the pane's own, added to it.
    explicit ScrollPane(const Numbers& numbers, rt::DisplayObjectPtr mask = nullptr,
                        std::shared_ptr<rt::DisplayObjectContainer> content = nullptr);
    ~ScrollPane() override;

    // The rows' container (the pane's own), or the clip given at construction.
    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    const std::shared_ptr<ScrollBar>& bar() const { return m_bar; }

    // The number of rows on show; the maximum position becomes that number as well.
    void setRows(int rows);
    // A maximum position other than the row count (unfolded lines, a fixed number of positions).
    void setMaximum(int maximum);
    int rows() const { return m_rows; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }

    // One wheel turn (BaseView::SET_DELTA's delta).
    void scrollEH(int delta);
    // Back to the top at once: position 0, the content at its origin, the bar at its top.
    void reset();
    // Moves to a position (held between 0 and the maximum), easing the content and setting the bar.
    void scrollTo(int position);
    // The content's y for a position.
    double offsetOf(int position) const;

    void dispose();

private:
    void onBarChange();
    void moveContent();
    void setBar();

    Numbers m_numbers;
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    std::shared_ptr<ScrollBar> m_bar;
    std::shared_ptr<korvane7::Slider> m_slider;
    int m_rows = 0;
    int m_maximum = 0;
    int m_position = 0;
};

} // namespace zel
