#pragma once

#include "app/view/kit/SymbolView.h"

#include <QList>
#include <memory>

namespace korvane7 {
class JsonReader;
}
namespace rt {
class Sprite;
class TouchScroller;
}

namespace zel {

class FriendRow;
class ScrollPane;

// The members the logged-in member follows, all in one unpaged request, one row each under a touch
// scroller; nobody followed shows the drawn notice. Its reply replaces ZelCtrl::friendList with the
// service's list, even after the page has gone. On the desktop the rows stand three to a line under
// a mask, moved by the wheel and a scroll bar.
class FriendList : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("FriendList");
    static constexpr double ROW_GAP = 12;
    static constexpr double LINE_HEIGHT = 285;

    FriendList();
    ~FriendList() override;

    void requestList();
    // One mouse-wheel turn (desktop).
    void scrollEH(int delta);
    void dispose() override;

    const QList<std::shared_ptr<FriendRow>>& rows() const { return m_rows; }
    const std::shared_ptr<rt::DisplayObject>& zeroFriend() const { return m_zeroFriend; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }
    const std::shared_ptr<ScrollPane>& pane() const { return m_pane; }

private:
    void showRows(const korvane7::JsonReader& table);
    void showRowsThreeWide(const korvane7::JsonReader& table);

    std::shared_ptr<rt::DisplayObject> m_zeroFriend;
    std::shared_ptr<rt::Sprite> m_container;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    std::shared_ptr<ScrollPane> m_pane;
    QList<std::shared_ptr<FriendRow>> m_rows;
};

} // namespace zel
