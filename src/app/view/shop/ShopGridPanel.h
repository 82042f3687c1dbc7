#pragma once

#include "app/model/module/SettingTouchScroll.h"

#include <memory>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Sprite;
class TouchScroller;
} // namespace rt

namespace zel {

// The panel a shop grid lays its cells on, three a line, and the touch scroller over it that tells a
// tap on a cell from a drag. Both are made anew for every fill of the grid.
class ShopGridPanel {
public:
    ShopGridPanel(rt::DisplayObjectContainer& host, SettingTouchScroll::Viewport viewport, double cellDx, double cellDy);

    // Takes the panel and scroller off the host and makes a new, empty panel (not yet on the host).
    void renew();
    // Puts the n-th cell (counted from 0) at its place on the panel.
    void place(const std::shared_ptr<rt::DisplayObject>& cell, int n);
    // Lays the panel on the host under a new scroller.
    void scroll();
    // Takes the panel and scroller off the host.
    void clear();
    // A release on a cell is a tap, not the end of a drag.
    bool isTap() const;

    const std::shared_ptr<rt::Sprite>& panel() const { return m_panel; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }

    static constexpr int PER_LINE = 3;

private:
    rt::DisplayObjectContainer& m_host;
    SettingTouchScroll::Viewport m_viewport;
    double m_cellDx;
    double m_cellDy;
    std::shared_ptr<rt::Sprite> m_panel;
    std::shared_ptr<rt::TouchScroller> m_scroller;
};

} // namespace zel
