#pragma once

#include "app/model/vo/ShopItemData.h"
#include "app/view/kit/SymbolView.h"
#include "app/view/shop/ShopGridPanel.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace rt {
class MouseEvent;
class MovieClip;
class Sprite;
class TextField;
class TouchScroller;
}

namespace zel {

class ItemShopRow;
class ItemView;

// The shop's default content view: the catalogue's items of one category as a grid of three a line
// under three category tabs (the service's first three categories), built from the list's end. A tap
// on a cell (not the end of a drag) opens the item's detail. Each opening asks for a fresh list.
class ItemShop : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("ItemShop");
    static constexpr double CELL_DX = 237;
    static constexpr double CELL_DY = 336;
    static constexpr quint32 TAB_PLAIN_COLOUR = 0xA9541F;
    static constexpr quint32 TAB_CHOSEN_COLOUR = 0xFFFFFF;

    ItemShop();
    ~ItemShop() override;

    // Rebuilds the grid from `list`, or from the list kept when none is given; keeps the list used.
    void makeRows(const std::optional<QList<ShopItemPtr>>& list = std::nullopt);
    // A copy of the item in the open detail (null when none is open).
    ShopItemPtr getViewData() const;
    void viewOff();
    void dispose() override;

    const QString& focusedCategory() const { return m_focus; }
    const QList<std::shared_ptr<ItemShopRow>>& rows() const { return m_rows; }
    const std::shared_ptr<ItemView>& view() const { return m_view; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_grid.scroller(); }

private:
    struct Tab {
        std::shared_ptr<rt::DisplayObject> root;
        std::shared_ptr<rt::MovieClip> bg;
        std::shared_ptr<rt::TextField> tf;
        QString code;
    };
    void drawTab(Tab& tab, bool isChosen);
    void onTab(rt::MouseEvent& event);
    void onRow(rt::MouseEvent& event);
    void clearRows();

    std::array<Tab, 3> m_tabs;
    QString m_focus = QStringLiteral("1");
    std::optional<QList<ShopItemPtr>> m_kept;
    QList<std::shared_ptr<ItemShopRow>> m_rows;
    ShopGridPanel m_grid;
    std::shared_ptr<ItemView> m_view;
};

} // namespace zel
