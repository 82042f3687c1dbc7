#pragma once

#include "app/model/vo/CommuListData.h"
#include "app/view/kit/DisposedFlag.h"
#include "korvane7/viewComponent/Section.h"
#include "runtime/core/TimerHandle.h"

#include <QList>
#include <memory>

namespace rt {
class Event;
class Sprite;
class TouchScroller;
}

namespace zel {

class CommunityMobileRow;

// The phone form's one list page: the board (rows handed in by the screen) and the member lists it
// loads itself (a member's posts, the member's own comments, the liked posts; 30 rows, no overlay).
// Rows stack 12 px apart under one touch scroller; a tap opens the post (not the end of a drag) and
// saves the list's scroll position for the run, which every list shown later starts at. The rows
// the first screen shows (and one screen below it) are built at once, the others one a frame after.
class ListVer2Mobile : public korvane7::Section, public DisposedFlag {
public:
    static inline const QString NAME = QStringLiteral("ListPage");
    static constexpr unsigned TYPE_ALL_LIST = 0;
    static constexpr unsigned TYPE_MY_LIST = 1;
    static constexpr unsigned TYPE_MY_COMMENT_LIST = 2;
    static constexpr unsigned TYPE_MY_LIKE_LIST = 3;
    static constexpr int PAGE_SIZE = 30;
    static constexpr double ROW_GAP = 12;
    // Rows built at once: those that start within this height of the list's top.
    static constexpr double BUILT_AT_ONCE = 2 * 1117;
    static inline const QString CHECK_VIEW = QStringLiteral("CHECK_VIEW");

    ListVer2Mobile();
    ~ListVer2Mobile() override;

    void setData(const CommuListData::List& records);
    void requestMyList(int page = 1, const QString& memIdx = {});
    void requestMyCommentList(int page = 1);
    void requestMyLikeList(int page = 1);
    void deleteLastView();
    void dispose() override;

    unsigned type() const { return m_type; }
    const QString& keepMemIdx() const { return m_keepMemIdx; }
    const CommuListData::List& keepDataList() const { return m_keepDataList; }
    const QList<std::shared_ptr<CommunityMobileRow>>& rows() const { return m_listRow; }
    const std::shared_ptr<CommunityMobileRow>& keepLastView() const { return m_keepLastView; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }
    const std::shared_ptr<rt::Sprite>& listPanel() const { return m_listPanel; }

private:
    void request(const QString& memIdx, unsigned type, int pageNo);
    void onReply(const korvane7::JsonReader& parts);
    void clearRows();
    void buildRows(double below);
    void buildNextRow();
    void onKeepRow(rt::Event& event);
    void onCheckView(rt::Event& event);

    unsigned m_type = TYPE_ALL_LIST;
    QString m_keepMemIdx;
    CommuListData::List m_keepDataList;
    QList<std::shared_ptr<CommunityMobileRow>> m_listRow;
    std::shared_ptr<CommunityMobileRow> m_keepLastView;
    std::shared_ptr<rt::Sprite> m_listPanel;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    qsizetype m_built = 0; // records with a row
    double m_nextY = 0;
    rt::TimerHandle m_buildLater;
};

} // namespace zel
