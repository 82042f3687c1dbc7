#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>
#include <memory>

namespace rt {
class MouseEvent;
class Sprite;
class TouchScroller;
}

namespace zel {

class RowCate2;

// The library's first page: four fixed categories; the second opens its three sub-categories in
// place, and rows 3 and 4 follow it down. A choice is reported up and turns the page's taps off
// until the books replace it; a drag of the page chooses nothing. The category of the member's most
// recent lesson carries a spot.
class LibCategory : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("LibCategory");
    // Where rows 3 and 4 stand, with the sub-rows closed or open.
    static constexpr double ROW3_Y_CLOSED = 930;
    static constexpr double ROW3_Y_OPEN = 1055;
    static constexpr double ROW4_BELOW_ROW3 = 343;

    explicit LibCategory(bool isOpenRow2 = false);
    ~LibCategory() override;

    const std::shared_ptr<RowCate2>& row2() const { return m_row2; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }
    bool isListening() const { return m_listening; }
    void dispose() override;

private:
    void placeRows();
    void markSpot();
    void listen(bool on);
    void onClick(rt::MouseEvent& event);
    void onRow2Change();
    void choose(const QString& name, const QString& event, const QString& code);

    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<rt::DisplayObject> m_rows[4];
    std::shared_ptr<rt::DisplayObject> m_rowBtns[4];
    std::shared_ptr<RowCate2> m_row2;
    std::shared_ptr<rt::Sprite> m_panel;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    bool m_listening = false;
};

} // namespace zel
