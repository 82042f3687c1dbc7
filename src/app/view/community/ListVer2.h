#pragma once

#include "app/model/vo/CommuListData.h"
#include "app/view/kit/SymbolView.h"

#include <QList>
#include <memory>

namespace korvane7 {
class JsonReader;
}
namespace rt {
class Event;
class Sprite;
}

namespace zel {

class HeartGuide;
class PageNavigator;
class RowVer2;

// The desktop board: six post cards a page (two columns, three rows), the write button and the page
// navigator. The screen hands it the first page; every other page it asks the service for itself
// when the navigator asks (no loading overlay). Until the member has used a like heart once, the
// heart guide lies over the cards.
class ListVer2 : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("ListPage");
    static constexpr int PAGE_SIZE = 6;
    static constexpr double INIT_START_X = 352;
    static constexpr double INIT_START_Y = 147;
    static constexpr double GAP_X = 449;
    static constexpr double GAP_Y = 237;
    static constexpr double LAST_X = 802;

    ListVer2();
    ~ListVer2() override;

    // The page's posts; `isNext` only marks a further page.
    void setData(const CommuListData::List& records, bool isNext = false);
    // The navigator's page asked for again.
    void refreshList();
    // The kept card's like toggled as the post view did it.
    void changeLike();
    // The kept card and its post dropped, the rest laid out again.
    void deleteLastView();
    void dispose() override;

    const QList<std::shared_ptr<RowVer2>>& rows() const { return m_listRow; }
    const CommuListData::List& keepDataList() const { return m_keepDataList; }
    const std::shared_ptr<RowVer2>& keepLastView() const { return m_keepLastView; }
    const std::shared_ptr<HeartGuide>& heartGuide() const { return m_heartGuide; }
    const std::shared_ptr<PageNavigator>& pageNav() const { return m_pageNav; }

private:
    void requestPage(uint page);
    void onReply(const korvane7::JsonReader& list);
    void onPageRequest();
    void onWrite();
    void onKeepRow(rt::Event& event);
    void onGuideClick();
    void clearRows();

    std::shared_ptr<rt::Sprite> m_listPanel;
    std::shared_ptr<rt::DisplayObject> m_writeBtn;
    std::shared_ptr<PageNavigator> m_pageNav;
    std::shared_ptr<HeartGuide> m_heartGuide;
    QList<std::shared_ptr<RowVer2>> m_listRow;
    CommuListData::List m_keepDataList;
    std::shared_ptr<RowVer2> m_keepLastView;
};

} // namespace zel
