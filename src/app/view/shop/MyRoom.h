#pragma once

#include "app/model/vo/ShopItemData.h"
#include "app/view/kit/SymbolView.h"
#include "app/view/shop/ShopGridPanel.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class MouseEvent;
class Sprite;
class TextField;
class TouchScroller;
}

namespace zel {

class Cha;
class MyRoomRow;
class MyRoomTab;

// The shop's second content view: the member's nickname, a preview of the avatar with everything
// owned (only the worn items show), one tab per item category and the owned items of the open one
// as a grid of three a line. A tap on a cell puts the item on or takes it off under the avatar's
// slot and sex rules; the preview follows at once and the service hears of the tapped item only.
// Cells, preview and ZelCtrl::myEmblemList share the owned records themselves.
class MyRoom : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("MyRoom");
    static constexpr double CHA_X = 227;
    static constexpr double CHA_Y = 148;
    static constexpr double TAB_X = 35;
    static constexpr double TAB_Y = 577;
    static constexpr double TAB_DX = 112;
    static constexpr double CELL_DX = 233;
    static constexpr double CELL_DY = 316;

    MyRoom();
    ~MyRoom() override;

    // Rebuilds the grid from ZelCtrl::myEmblemList for the focused category.
    void makeRows();
    void dispose() override;

    const QString& focusedCategory() const { return m_focus; }
    const QList<std::shared_ptr<MyRoomRow>>& rows() const { return m_rows; }
    const QList<std::shared_ptr<MyRoomTab>>& tabs() const { return m_tabs; }
    const std::shared_ptr<Cha>& preview() const { return m_cha; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_grid.scroller(); }

private:
    void onTab(rt::MouseEvent& event);
    void onRow(rt::MouseEvent& event);
    void tapItem(MyRoomRow& row);
    // What putting `item` on takes off: the worn item of its slot and everything of the other sex.
    void takeOffImplied(const ShopItemData& item);
    void raisePopup(const QString& code);
    void clearRows();

    std::shared_ptr<rt::TextField> m_nickTf;
    std::shared_ptr<Cha> m_cha;
    QList<std::shared_ptr<MyRoomTab>> m_tabs;
    QString m_focus = QStringLiteral("1");
    QList<std::shared_ptr<MyRoomRow>> m_rows;
    ShopGridPanel m_grid;
};

} // namespace zel
