#pragma once

#include "app/view/kit/SymbolView.h"

#include <QJsonArray>
#include <QList>
#include <memory>

namespace korvane7 {
class JsonReader;
}
namespace rt {
class Event;
class TextField;
}

namespace zel {

class MyListRow;
class PageNavigator;
class ScrollPane;

// The desktop page of a member's posts, the member's own comments or the posts the member liked:
// nine cards a page (three by three) under a mask, paged by its navigator with the total the service
// gives, moved by the wheel and its scroll bar at most three steps. It asks the service for its pages
// itself (no loading overlay); a card opens its post through the screen.
class MyList : public SymbolView {
public:
    static constexpr unsigned TYPE_MY_LIST = 1;
    static constexpr unsigned TYPE_MY_COMMENT_LIST = 2;
    static constexpr unsigned TYPE_MY_LIKE_LIST = 3;
    static inline const QString NAME = QStringLiteral("MyList");
    static constexpr uint PAGE_SIZE = 9;
    static constexpr double LINE_HEIGHT = 285;
    static constexpr int MAX_SEEK = 3;
    static constexpr double INIT_START_X = 352;
    static constexpr double INIT_START_Y = 147;
    static constexpr double GAP_X = 299;
    static constexpr double GAP_Y = 280;
    static constexpr double WRAP_X = 951;
    static constexpr double BAR_X = 1258;
    static constexpr double BAR_LENGTH = 550;
    static inline const QString EMPTY_POSTS = QStringLiteral("내가 쓴 글이 없습니다.\n다른 게시물에 소중한 첫 글을 남겨보세요 ^^");
    static inline const QString EMPTY_COMMENTS = QStringLiteral("내가 쓴 댓글이 없습니다.\n다른 게시물에 소중한 첫 댓글을 남겨보세요 ^^");
    static inline const QString EMPTY_LIKES = QStringLiteral("내가 좋아요한 글이 없습니다.\n다른 게시물에 소중한 첫 댓글을 남겨보세요 ^^");

    MyList();
    ~MyList() override;

    // A page of a member's posts: a given member replaces the kept one, none keeps it.
    void requestMyList(uint page = 1, const QString& memIdx = {});
    void requestMyCommentList(uint page = 1);
    void requestMyLikeList(uint page = 1);
    // The navigator's page of the current kind again.
    void refreshPage();
    void scrollEH(int delta);
    // The card clicked last dropped, the rest laid out again.
    void deleteLastView();
    void dispose() override;

    unsigned type() const { return m_type; }
    const QString& keepMemIdx() const { return m_keepMemIdx; }
    const QList<std::shared_ptr<MyListRow>>& rows() const { return m_listRow; }
    const std::shared_ptr<MyListRow>& keepLastView() const { return m_keepLastView; }
    const std::shared_ptr<PageNavigator>& pageNav() const { return m_pageNav; }
    const std::shared_ptr<ScrollPane>& pane() const { return m_pane; }
    const std::shared_ptr<rt::TextField>& zeroText() const { return m_zeroText; }
    const std::shared_ptr<rt::DisplayObject>& zeroItem() const { return m_zeroItem; }

private:
    void request(unsigned kind, uint page);
    void onReply(const korvane7::JsonReader& parts);
    void showPage(const QJsonArray& rows);
    void clearRows();
    void onPageRequest();
    void onKeepRow(rt::Event& event);

    unsigned m_type = TYPE_MY_LIST;
    QString m_keepMemIdx;
    std::shared_ptr<rt::DisplayObject> m_zeroItem;
    std::shared_ptr<rt::TextField> m_zeroText;
    std::shared_ptr<PageNavigator> m_pageNav;
    std::shared_ptr<ScrollPane> m_pane;
    QList<std::shared_ptr<MyListRow>> m_listRow;
    QJsonArray m_keepDataList;
    std::shared_ptr<MyListRow> m_keepLastView;
};

} // namespace zel
