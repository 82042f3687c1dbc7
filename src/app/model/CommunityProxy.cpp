/*
 * Sends the community board's requests and turns the replies into notifications for the views.
 * Some functions only build a request or use sendUnowned(), whose callbacks do without the proxy
 * and notify through ZelFacade; the others go through send(), which hands the proxy to the
 * handler. A request that raises the loading overlay relies on its reply handler to take it down,
 * on success and on refusal alike. A new post is the special case: its overlay stays up until the
 * reloaded list arrives.
 */
#include "app/model/CommunityProxy.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UrlList.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/ServiceRequest.h"
#include "app/model/vo/CommuListData.h"
#include "app/model/vo/CommunityValue.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/system/Log.h"

#include <QStringList>
#include <algorithm>

namespace zel {

using korvane7::JsonReader;
using korvane7::Log;

namespace {

// Values of RetCode the handlers test for. ALREADY marks a like or report made before; a code that
// is neither falls through to the service's own RetMsg.
const QString DONE = QStringLiteral("1");
const QString ALREADY = QStringLiteral("3");

QString memIdx() {
    return QString::number(ZelCtrl::gi().memIdx);
}

// Starts a request in the name of the member logged in now; the caller adds the page's own fields
// and dated().
ServiceRequest boardRequest(const QString& page) {
    ServiceRequest request(page);
    request.set(QStringLiteral("MemIdx"), memIdx());
    return request;
}

} // namespace

CommunityProxy::CommunityProxy() : mvc::Proxy(NAME) {}

// Takes the member shown on the card, not the one logged in, which is why it does not start from
// boardRequest().
ServiceRequest CommunityProxy::memberCard(const QString& memberIdx) {
    return ServiceRequest(UrlList::COMMUNITY_MEM_INFO).set(QStringLiteral("MemIdx"), memberIdx).dated();
}

// The callback gets the first row of the reply's Table. It is moved into the reply handler because
// the answer comes after this function has returned, so whatever it captures must live that long.
void CommunityProxy::requestMemberCard(const QString& memberIdx, std::function<void(const JsonReader& row)> then) {
    memberCard(memberIdx).sendUnowned(
        [then = std::move(then)](const ServiceReply& reply) { then(reply[QStringLiteral("Table")].at(0)); });
}

// Likes have a page of their own, while the other kinds share one and are told apart by IsReply.
// Comments thus ask COMMUNITY_MY_LIST with IsReply 1, and Likes ask COMMUNITY_MY_LIKE_LIST with
// IsReply 0.
ServiceRequest CommunityProxy::memberList(MemberList kind, const QString& memberIdx, int pageSize, int page) {
    ServiceRequest request(kind == MemberList::Likes ? UrlList::COMMUNITY_MY_LIKE_LIST : UrlList::COMMUNITY_MY_LIST);
    request.set(QStringLiteral("MemIdx"), memberIdx)
        .set(QStringLiteral("PageSize"), QString::number(pageSize))
        .set(QStringLiteral("CurPage"), QString::number(page))
        .set(QStringLiteral("IsReply"), kind == MemberList::Comments ? QStringLiteral("1") : QStringLiteral("0"))
        .dated();
    return request;
}

// Only builds the request and leaves the sending to the caller, so it touches neither the overlay
// nor the stored list request.
ServiceRequest CommunityProxy::boardPage(int page, int pageSize) {
    ServiceRequest request = boardRequest(UrlList::BOARD_LIST);
    request.set(QStringLiteral("CurPage"), QString::number(page))
        .set(QStringLiteral("PageSize"), QString::number(pageSize))
        .set(QStringLiteral("BoardConfigIdx"), QString::fromLatin1(BOARD))
        .set(QStringLiteral("IsSelf"), QStringLiteral("0"))
        .dated();
    return request;
}

void CommunityProxy::requestFollowed(std::function<void(const JsonReader& table)> then) {
    boardRequest(UrlList::COMMUNITY_F_LIST).dated().sendUnowned([then = std::move(then)](const ServiceReply& reply) {
        const JsonReader table = reply[QStringLiteral("Table")];
        QStringList followed;
        // Collects the ids for a comma-separated list: rows with MemIdx 12 and 7 become "12,7",
        // and an empty table leaves friendList empty.
        for (qsizetype i = 0; i < table.size(); ++i) followed << table.at(i)[QStringLiteral("MemIdx")].asText(QStringLiteral(""));
        // The callback runs before friendList is replaced, so code in it that reads friendList
        // still sees the previous value.
        then(table);
        ZelCtrl::gi().friendList = followed.join(QLatin1Char(','));
    });
}

void CommunityProxy::requestFriendship(const QString& memberIdx, bool follow) {
    ZelFacade::gi().sendNotification(BaseView::MAKE_LOADING);
    // The answer is shown even after the card has closed.
    boardRequest(UrlList::COMMUNITY_FRIENDSHIP)
        .set(QStringLiteral("InterestMemIdxGrp"), memberIdx)
        .set(QStringLiteral("IsUse"), follow ? QStringLiteral("1") : QStringLiteral("0"))
        .dated()
        .sendUnowned([](const ServiceReply& reply) {
            ZelFacade::gi().sendNotification(BaseView::REMOVE_LOADING);
            // RetCode is not looked at: the service's message is shown for a success and for a
            // refusal.
            ZelFacade::gi().sendNotification(
                BaseView::POPUP_OPEN,
                PopupData(PopupData::NONE, reply[QStringLiteral("Table")].at(0)[QStringLiteral("RetMsg")].asText(QStringLiteral(""))));
        });
}

void CommunityProxy::requestCommentDelete(const QString& boardIdx, const QString& authorIdx) {
    ZelFacade::gi().sendNotification(BaseView::MAKE_LOADING);
    // The reply is handled whether or not the post still shows: the overlay goes down either way.
    ServiceRequest(UrlList::BOARD_DELETE)
        .set(QStringLiteral("BoardIdx"), boardIdx)
        .set(QStringLiteral("MemIdx"), authorIdx)
        .dated()
        .sendUnowned([](const ServiceReply& reply) {
            ZelFacade::gi().sendNotification(BaseView::REMOVE_LOADING);
            const JsonReader row = resultRow(reply, QStringLiteral("BoardCommDump"));
            // Success is silent here apart from the overlay going down; any other code is reported
            // as DELETE_FAIL with the service's text.
            if (row[QStringLiteral("RetCode")].asText() != DONE)
                ZelFacade::gi().sendNotification(CommunityView::DELETE_FAIL, row[QStringLiteral("RetMsg")].asText(QStringLiteral("")));
        });
}

// Common path of the requests whose handler needs the proxy. The handler gets it as `self`, so the
// lambdas need not capture `this`.
template <class Handler>
void CommunityProxy::send(const ServiceRequest& request, Handler handler) {
    // Copied out so that the log line in the reply handler does not depend on the request, which
    // is a local of the caller.
    const QString page = request.page();
    request.send(*this, ReplyOwner::Kept, [page, handler](CommunityProxy& self, const ServiceReply& reply) {
        // A reply that is not JSON is logged but still handed on, because the handler is what
        // takes the overlay down and reports the failure.
        if (reply.isAbsent()) Log::send(QStringLiteral("CommunityProxy: the reply is not JSON: ") + page);
        handler(self, reply);
    });
}

// The service wraps a result in an array under a key that differs by page; the first row carries
// RetCode and RetMsg.
JsonReader CommunityProxy::resultRow(const JsonReader& reply, const QString& key) {
    return reply[key].at(0);
}

void CommunityProxy::popup(const QString& text) {
    sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, text));
}

void CommunityProxy::requestList(const CommuRequestData& request, bool next) {
    // Remembers the last request and its direction. The reply handler works with its own copy of
    // `next`, so a second request sent meanwhile does not change how the first reply is treated.
    m_requestData = request;
    m_isNextData = next;
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest page = boardRequest(UrlList::BOARD_LIST);
    page.set(QStringLiteral("CurPage"), request.setA)
        .set(QStringLiteral("PageSize"), request.setB)
        .set(QStringLiteral("BoardConfigIdx"), QString::fromLatin1(BOARD))
        .set(QStringLiteral("IsSelf"), request.setC)
        .dated();
    send(page, [next](CommunityProxy& self, const ServiceReply& reply) {
        // The posts lie one level deeper than a result row, in the List of the first BoardCommList
        // entry.
        CommuListData::List rows = CommuListData::fromRows(reply[QStringLiteral("BoardCommList")].at(0)[QStringLiteral("List")]);
        // The overlay of the list and, after a new post, the one its save raised.
        self.sendNotification(BaseView::REMOVE_LOADING);
        self.sendNotification(BaseView::REMOVE_LOADING);
        if (next) {
            // A further page is handed over in reverse: rows 9, 8, 7 go out as 7, 8, 9. The first
            // load keeps the service's order.
            std::reverse(rows.begin(), rows.end());
            self.sendNotification(CommunityView::ADD_COMM_LIST, rows);
        } else {
            self.sendNotification(CommunityView::MAKE_COMM_LIST, rows);
        }
    });
}

// Raises no overlay, so its handler removes none. Likes and reports share one page and differ in
// ReferTypeCd, 1 here and 2 in requestReport(). UPDATE_LIKE goes out for setting and for
// withdrawing a like, without saying which.
void CommunityProxy::requestLike(const CommuRequestData& request, bool on) {
    ServiceRequest page = boardRequest(UrlList::BOARD_LIKE_OR_HATE);
    page.set(QStringLiteral("BoardIdx"), request.boardIdx)
        .set(QStringLiteral("ReferTypeCd"), QStringLiteral("1"))
        .set(QStringLiteral("IsUse"), on ? QStringLiteral("1") : QStringLiteral("0"))
        .dated();
    send(page, [](CommunityProxy& self, const ServiceReply& reply) {
        const JsonReader row = resultRow(reply, QStringLiteral("BoardReferSave"));
        const QString code = row[QStringLiteral("RetCode")].asText();
        if (code == DONE) self.sendNotification(CommunityView::UPDATE_LIKE);
        else if (code == ALREADY) self.sendNotification(CommunityView::POPUP, PopupMsg::gi().getMsg(PopupMsg::LIKE_AGAIN));
        else self.popup(row[QStringLiteral("RetMsg")].asText(QStringLiteral("")));
    });
}

void CommunityProxy::requestInsert(const CommuRequestData& request) {
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest page = boardRequest(UrlList::BOARD_WRITE);
    page.set(QStringLiteral("SaveType"), QStringLiteral("I"))
        .set(QStringLiteral("BoardConfigIdx"), QString::fromLatin1(BOARD))
        .set(QStringLiteral("Content"), request.content)
        .dated();
    send(page, [](CommunityProxy& self, const ServiceReply& reply) {
        const JsonReader row = resultRow(reply, QStringLiteral("BoardCommSave"));
        // On success the overlay is left up on purpose: requestList() raises a second one and its
        // reply handler removes both. Removing one here as well would upset that count.
        if (row[QStringLiteral("RetCode")].asText() == DONE) {
            self.sendNotification(CommunityView::INSERT_OK);
            // The reloaded board ends the overlay of the save too.
            CommuRequestData list;
            // Starts again from page 1, with the page length of the phone or the desktop form.
            list.requestList(1, ZelCtrl::gi().isMobile ? CommunityView::LIST_LEN_MOBILE : CommunityView::LIST_LEN_DESKTOP);
            self.requestList(list);
            return;
        }
        // A refusal loads no list, so the overlay of the save has to be removed here.
        self.sendNotification(BaseView::REMOVE_LOADING);
        self.sendNotification(CommunityView::INSERT_FAIL, row[QStringLiteral("RetMsg")].asText(QStringLiteral("")));
    });
}

// Differs from requestInsert() in SaveType U and in naming the post by BoardIdx. It does not
// reload the list, so the overlay goes down before the outcome is known, and INSERT_OK serves as
// the success notice here too.
void CommunityProxy::requestUpdate(const CommuRequestData& request) {
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest page = boardRequest(UrlList::BOARD_WRITE);
    page.set(QStringLiteral("SaveType"), QStringLiteral("U"))
        .set(QStringLiteral("BoardConfigIdx"), QString::fromLatin1(BOARD))
        .set(QStringLiteral("Content"), request.content)
        .set(QStringLiteral("BoardIdx"), request.boardIdx)
        .dated();
    send(page, [](CommunityProxy& self, const ServiceReply& reply) {
        const JsonReader row = resultRow(reply, QStringLiteral("BoardCommSave"));
        self.sendNotification(BaseView::REMOVE_LOADING);
        if (row[QStringLiteral("RetCode")].asText() == DONE) self.sendNotification(CommunityView::INSERT_OK);
        else self.sendNotification(CommunityView::INSERT_FAIL, row[QStringLiteral("RetMsg")].asText(QStringLiteral("")));
    });
}

// Sends the logged-in member's index through boardRequest(), where requestCommentDelete() sends
// the author index it is given. A success brings no notification of its own.
void CommunityProxy::requestDelete(const CommuRequestData& request) {
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest page = boardRequest(UrlList::BOARD_DELETE);
    page.set(QStringLiteral("BoardIdx"), request.boardIdx).dated();
    send(page, [](CommunityProxy& self, const ServiceReply& reply) {
        const JsonReader row = resultRow(reply, QStringLiteral("BoardCommDump"));
        self.sendNotification(BaseView::REMOVE_LOADING);
        if (row[QStringLiteral("RetCode")].asText() != DONE)
            self.sendNotification(CommunityView::DELETE_FAIL, row[QStringLiteral("RetMsg")].asText(QStringLiteral("")));
    });
}

void CommunityProxy::requestReport(const CommuRequestData& request) {
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest page = boardRequest(UrlList::BOARD_LIKE_OR_HATE);
    page.set(QStringLiteral("BoardIdx"), request.boardIdx).set(QStringLiteral("ReferTypeCd"), QStringLiteral("2")).dated();
    send(page, [](CommunityProxy& self, const ServiceReply& reply) {
        const JsonReader row = resultRow(reply, QStringLiteral("BoardReferSave"));
        self.sendNotification(BaseView::REMOVE_LOADING);
        // All three outcomes end in a popup: a first report, a repeated one, or the service's
        // message for any other code.
        const QString code = row[QStringLiteral("RetCode")].asText();
        if (code == DONE) self.popup(PopupMsg::gi().getMsg(PopupMsg::REPORT_OK));
        else if (code == ALREADY) self.popup(PopupMsg::gi().getMsg(PopupMsg::REPORT_ALREADY));
        else self.popup(row[QStringLiteral("RetMsg")].asText(QStringLiteral("")));
    });
}

void CommunityProxy::requestComment(const CommuRequestData& request) {
    requestCommentOf(request.boardIdx);
}

// Kept apart from requestComment() so that a saved reply can reload the comments with nothing but
// a post's index.
void CommunityProxy::requestCommentOf(const QString& boardIdx) {
    ServiceRequest page = boardRequest(UrlList::BOARD_COMMENT);
    page.set(QStringLiteral("BoardIdx"), boardIdx).dated();
    send(page, [](CommunityProxy& self, const ServiceReply& reply) {
        self.sendNotification(CommunityView::MAKE_COMMENT_LIST,
                              CommuListData::fromRows(reply[QStringLiteral("BoardCommList")].at(0)[QStringLiteral("List")]));
    });
}

// For a new reply the post is both the target of the save and the one whose comments are loaded
// again.
void CommunityProxy::requestInsertReply(const CommuRequestData& request) {
    requestSaveReply(request, QStringLiteral("R"), request.boardIdx);
}

void CommunityProxy::requestUpdateReply(const CommuRequestData& request) {
    // The request names the comment; the view shown again afterwards is its post's, the one open.
    requestSaveReply(request, QStringLiteral("U"), CommunityValue::gi().rowData.boardIdx);
}

// Two ids are in play: request.boardIdx goes to the service, and keptPost is the post whose
// comments are reloaded. Changing comment 52 of post 40 sends BoardIdx 52 and then reloads the
// comments of 40.
void CommunityProxy::requestSaveReply(const CommuRequestData& request, const QString& saveType, const QString& keptPost) {
    m_keepBoardIdx = keptPost;
    ServiceRequest page = boardRequest(UrlList::BOARD_WRITE);
    page.set(QStringLiteral("SaveType"), saveType)
        .set(QStringLiteral("BoardConfigIdx"), QString::fromLatin1(BOARD))
        .set(QStringLiteral("Content"), request.content)
        .set(QStringLiteral("BoardIdx"), request.boardIdx)
        .dated();
    // keptPost is captured by value, so a later save that overwrites m_keepBoardIdx cannot send
    // this reload to another post.
    send(page, [keptPost](CommunityProxy& self, const ServiceReply& reply) {
        const JsonReader row = resultRow(reply, QStringLiteral("BoardCommSave"));
        if (row[QStringLiteral("RetCode")].asText() == DONE) self.requestCommentOf(keptPost);
        else self.sendNotification(CommunityView::INSERT_REPLY_FAIL, row[QStringLiteral("RetMsg")].asText(QStringLiteral("")));
    });
}

} // namespace zel
