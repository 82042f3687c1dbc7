#pragma once

#include "app/model/module/ServiceRequest.h"
#include "app/model/vo/CommuRequestData.h"
#include "mvc/Proxy.h"

#include <QString>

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

    // The last board-list request, kept for the next page.
    CommuRequestData& requestData() { return m_requestData; }
    const QString& keepBoardIdx() const { return m_keepBoardIdx; }
    bool isNextData() const { return m_isNextData; }

private:
    static ServiceRequest memberCard(const QString& memberIdx);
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
