#pragma once

#include "app/model/module/ServiceRequest.h"
#include "app/model/vo/CommuRequestData.h"
#include "mvc/Proxy.h"

#include <QString>
#include <functional>

namespace korvane7 {
class JsonReader;
}

namespace zel {

// The community board's service pages: board lists (a first page or the next one), a post with its
// comments, new posts, comments and edits, deletes, likes and reports. Results reach the screen as
// CommunityView notifications; the service's own messages are shown as they come.
//
// A request keeps the proxy alive, so a reply after the screen went still lowers the overlay it
// raised; its notification then finds no one listening.
class CommunityProxy : public mvc::Proxy {
public:
    static inline const QString NAME = QStringLiteral("CommunityProxy");
    static constexpr const char* BOARD = "2";

    CommunityProxy();

    void requestList(const CommuRequestData& request, bool next = false);
    void requestLike(const CommuRequestData& request, bool on);
    void requestInsert(const CommuRequestData& request);
    void requestUpdate(const CommuRequestData& request);
    void requestDelete(const CommuRequestData& request);
    void requestReport(const CommuRequestData& request);
    void requestComment(const CommuRequestData& request);
    void requestInsertReply(const CommuRequestData& request);
    void requestUpdateReply(const CommuRequestData& request);

    // Another member's card for `view`, which may be gone by the reply (the reply is then dropped):
    // `then(view, row)` with the reply's first row (absent when it has none).
    template <class View, class Then>
    static void requestMemberCard(View& view, const QString& memberIdx, Then then) {
        memberCard(memberIdx).send(view, ReplyOwner::DroppedWhenGone, [then](View& self, const ServiceReply& reply) {
            then(self, reply[QStringLiteral("Table")].at(0));
        });
    }
    // The same card for a caller that handles the reply whether or not its view still stands (the
    // overlay it raised goes down either way).
    static void requestMemberCard(const QString& memberIdx, std::function<void(const korvane7::JsonReader& row)> then);

    // A member's own lists, a page at a time: their posts, their comments, the posts they liked.
    // `then(view, parts)` with the reply's parts: the page's list first, its count after it when
    // the service sends one.
    enum class MemberList { Posts, Comments, Likes };
    template <class View, class Then>
    static void requestMemberList(View& view, MemberList kind, const QString& memberIdx, int pageSize, int page, Then then) {
        memberList(kind, memberIdx, pageSize, page)
            .send(view, ReplyOwner::DroppedWhenGone, [kind, then](View& self, const ServiceReply& reply) {
                then(self, reply[kind == MemberList::Likes ? QStringLiteral("BoardCommLikeList") : QStringLiteral("BoardCommRelList")]);
            });
    }
    // A page of the board for `view`: `then(view, list)` with the page's rows.
    template <class View, class Then>
    static void requestBoardPage(View& view, int page, int pageSize, Then then) {
        boardPage(page, pageSize).send(view, ReplyOwner::DroppedWhenGone, [then](View& self, const ServiceReply& reply) {
            then(self, reply[QStringLiteral("BoardCommList")].at(0)[QStringLiteral("List")]);
        });
    }

    // The members the signed-in member follows: `then(table)` with the reply's rows, then the run's
    // list of followed members is replaced, whether or not the asking page still stands.
    static void requestFollowed(std::function<void(const korvane7::JsonReader& table)> then);
    // Follows or stops following a member; the service's answer is shown as a popup.
    static void requestFriendship(const QString& memberIdx, bool follow);
    // Deletes a comment of a post (its author's); a refusal reaches the screen as DELETE_FAIL.
    static void requestCommentDelete(const QString& boardIdx, const QString& authorIdx);

    // The requests as they are sent (for the table test of their texts).
    static ServiceRequest memberCard(const QString& memberIdx);
    static ServiceRequest memberList(MemberList kind, const QString& memberIdx, int pageSize, int page);
    static ServiceRequest boardPage(int page, int pageSize);

    // The last board-list request, kept for the next page.
    CommuRequestData& requestData() { return m_requestData; }
    const QString& keepBoardIdx() const { return m_keepBoardIdx; }
    bool isNextData() const { return m_isNextData; }

private:
    template <class Handler>
    void send(const ServiceRequest& request, Handler handler);
    void requestCommentOf(const QString& boardIdx);
    void requestSaveReply(const CommuRequestData& request, const QString& saveType, const QString& keptPost);
    void popup(const QString& text);
    static korvane7::JsonReader resultRow(const korvane7::JsonReader& reply, const QString& key);

    CommuRequestData m_requestData;
    QString m_keepBoardIdx;
    bool m_isNextData = false;
};

} // namespace zel
