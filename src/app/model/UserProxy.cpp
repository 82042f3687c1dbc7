/*
 * Builds the account requests and sorts each reply into the notification that the screen acts on.
 * The instance methods fill a ServiceRequest and pass it to `send`, whose handler calls the
 * matching response method; apart from the password mail's plain text, that method reads the first
 * row of the reply's table and branches on RetCode. Session values are kept in ZelCtrl, so
 * `passwordCheck` depends on what `requestLogin` stored there. A password search by e-mail runs on
 * into a second request, with `m_email` carrying the address between them.
 */
#include "app/model/UserProxy.h"

#include "app/consts/BaseView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UrlList.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/ServiceRequest.h"
#include "app/model/vo/UserLoginData.h"
#include "korvane7/data/DateCode.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/system/AppCode.h"
#include "korvane7/system/Log.h"

namespace zel {

using korvane7::JsonReader;
using korvane7::Log;

namespace {

const QString RET_CODE = QStringLiteral("RetCode");
const QString RET_MSG = QStringLiteral("RetMsg");
// Compared as text with RetCode. `responseFindPw` also compares ManageTypeCd with it, where a
// match leads to a failure notification.
const QString OK = QStringLiteral("1");
// Shown when a reply lacks its result row (a service fault): the page comes back behind the popup.
const QString BROKEN_REPLY = ServiceReply::UNREADABLE_TEXT;

// The first row under `key`, absent when the reply is no JSON or has no such row.
JsonReader firstRow(const JsonReader& reply, const QString& key) {
    return reply[key][0];
}

// Null and empty strings are both skipped, since isEmpty() is true for either.
void setWhenGiven(ServiceRequest& request, const QString& name, const QString& value) {
    if (!value.isEmpty()) request.set(name, value);
}

// `extraKey` is both the label and the field looked up, so a caller can add one field to the line;
// `responseJoin` has none of its own and passes RET_MSG again.
void logReply(const QString& page, const JsonReader& row, const QString& extraKey) {
    Log::send(page + QStringLiteral(" RetCode : ") + row[RET_CODE].asText() + QStringLiteral(" / RetMsg : ") +
              row[RET_MSG].asText() + QStringLiteral(" / ") + extraKey + QStringLiteral(" : ") + row[extraKey].asText());
}

} // namespace

UserProxy::UserProxy() : mvc::Proxy(NAME) {}

QString UserProxy::versionDigits(const QString& version) {
    // remove() edits the string in place, hence the copy. Only dots go: "2.1b" becomes "21b".
    QString out = version;
    return out.remove(QLatin1Char('.'));
}

void UserProxy::send(const ServiceRequest& request, ReplyHandler handler) {
    // Goes first so that the handler's REMOVE_LOADING cannot come ahead of it. Nothing here takes
    // the overlay down again: a new handler has to do that on every path that ends the request.
    sendNotification(BaseView::MAKE_LOADING);
    request.send(*this, ReplyOwner::Kept, std::move(handler));
}

// ---------------------------------------------------------------- login

void UserProxy::requestLogin(const UserLoginData& data) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    // Renewed on every attempt, before the guest branch, and kept for `passwordCheck`, which sends
    // this stored code instead of making another.
    ctrl.appCode = korvane7::AppCode::getNewCode().toLongLong();
    // The code itself stays out of the log, with the request's other session codes.
    Log::send(QStringLiteral("AppCode : new"));
    if (data.id == UserLoginData::GUEST) {
        // The guest session asks the service nothing and records no id.
        ctrl.isGuest = true;
        ctrl.memIdx = GUEST_MEM_IDX;
        // The same notification and kind of payload as an accepted member login, so listeners need
        // no separate guest path. `send` was not called, so no overlay was raised here.
        sendNotification(ZelCMD::USER_LOGIN_OK, GUEST_MEM_IDX);
        return;
    }
    // Taken before sending, so it marks the attempt and not the reply.
    ctrl.loginTime = korvane7::DateCode::makeTime();
    ServiceRequest request(UrlList::LOGIN);
    request.set(QStringLiteral("MemberId"), data.id);
    request.set(QStringLiteral("MemberPw"), data.pw);
    request.set(QStringLiteral("AppCode"), ctrl.appCode);
    request.set(QStringLiteral("AppType"), ctrl.applicationBaseType);
    request.set(QStringLiteral("Ver"), versionDigits(ctrl.version));
    // Stored before the service has answered; `responseLogin` empties it again when the login is
    // not accepted.
    ctrl.memId = data.id;
    send(request.dated().post(),
         [](UserProxy& self, const ServiceReply& reply) { self.responseLogin(reply); });
}

// Sends the same fields as `requestLogin`, but takes the id and app code from the session and
// stores nothing. Its reply goes to the page's callback and not to `responseLogin`, so a wrong
// password here does not clear `memId`.
ServiceRequest UserProxy::passwordCheck(const QString& password) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    return ServiceRequest(UrlList::LOGIN)
        .set(QStringLiteral("MemberId"), ctrl.memId)
        .set(QStringLiteral("MemberPw"), password)
        .set(QStringLiteral("AppCode"), ctrl.appCode)
        .set(QStringLiteral("AppType"), ctrl.applicationBaseType)
        .set(QStringLiteral("Ver"), versionDigits(ctrl.version))
        .dated()
        .post();
}

ServiceRequest UserProxy::idCheck(const QString& id) {
    ServiceRequest request(UrlList::CHECK_ID_OVERLAP);
    // The chained calls change `request` itself, which is why their result can be dropped and the
    // named object returned.
    request.set(QStringLiteral("MemberId"), id).dated().post();
    return request;
}

ServiceRequest UserProxy::recommenderCheck(const QString& typed) {
    // The service is asked with the spelling only.
    ServiceRequest request(UrlList::CHECK_RECOMMEND_ID);
    request.set(QStringLiteral("RecommId"), korvane7::StringTool::getOnlySpelling(typed)).dated().post();
    return request;
}

ServiceRequest UserProxy::smsCode(const QString& phone, const QString& purpose) {
    ServiceRequest request(UrlList::SEND_SMS);
    request.set(QStringLiteral("Hp"), phone);
    if (!purpose.isEmpty()) request.set(QStringLiteral("HpType"), purpose);
    request.dated().post();
    return request;
}

void UserProxy::responseLogin(const JsonReader& reply) {
    const JsonReader row = firstRow(reply, QStringLiteral("LoginCertify"));
    logReply(QStringLiteral("login"), row, QStringLiteral("MemIdx"));
    const QString code = row[RET_CODE].asText();
    const qint64 memIdx = row[QStringLiteral("MemIdx")].asInt64();
    // An accepted login without a usable member index is a broken reply, not a login.
    if (code == OK && memIdx > 0) {
        // The index travels only in the notification; this method does not write it to ZelCtrl.
        sendNotification(ZelCMD::USER_LOGIN_OK, memIdx);
        return;
    }
    // Undoes the early assignment in `requestLogin`, so a refused id does not stay behind as the
    // session's member.
    ZelCtrl::gi().memId = QStringLiteral("");
    sendNotification(BaseView::REMOVE_LOADING);
    const PopupMsg& msg = PopupMsg::gi();
    QStringList pair;
    // The pair is a code for the screen and the text to show. This test has to come first: "1"
    // gets here only with an unusable index, so RetCode "1" with MemIdx 0 gives "" and
    // BROKEN_REPLY instead of falling through to the last branch. Service codes "0" and "3" become
    // "10" and "11", "4" stays, and another code such as "7" passes through with the service's own
    // message.
    if (row.isAbsent() || code.isEmpty() || code == OK) pair = {QStringLiteral(""), BROKEN_REPLY};
    else if (code == QLatin1String("0")) pair = {QStringLiteral("10"), msg.getMsg(PopupMsg::LOGIN_FAIL_ID)};
    else if (code == QLatin1String("3")) pair = {QStringLiteral("11"), msg.getMsg(PopupMsg::LOGIN_FAIL_PW)};
    else if (code == QLatin1String("4")) pair = {QStringLiteral("4"), msg.getMsg(PopupMsg::LOGIN_FAIL_OUT)};
    else pair = {code, row[RET_MSG].asText(QStringLiteral(""))};
    sendNotification(UserView::FAIL_LOGIN, pair);
}

// ---------------------------------------------------------------- find id

void UserProxy::requestFindId(const QString& email, const QString& phone, const QString& certNo) {
    ServiceRequest request(UrlList::FIND_ID);
    setWhenGiven(request, QStringLiteral("Email"), email);
    setWhenGiven(request, QStringLiteral("Hp"), phone);
    setWhenGiven(request, QStringLiteral("CertNo"), certNo);
    send(request.dated(),
         [](UserProxy& self, const ServiceReply& reply) { self.responseFindId(reply); });
}

void UserProxy::responseFindId(const JsonReader& reply) {
    const JsonReader row = firstRow(reply, QStringLiteral("IdSearch"));
    logReply(QStringLiteral("find id"), row, QStringLiteral("MemberId"));
    sendNotification(BaseView::REMOVE_LOADING);
    const QString code = row[RET_CODE].asText();
    if (code == OK) {
        sendNotification(UserView::FIND_ID, row[QStringLiteral("MemberId")].asText(QStringLiteral("")));
        return;
    }
    // "0" is the service's "not found"; any other answer must not leave the page waiting either.
    const QString message = row[RET_MSG].asText();
    // The `||` binds before the `?:`. With "0" the local text wins even if the service sent a
    // message; a code such as "5" shows its message, or the local text when that is empty.
    sendNotification(UserView::FAIL_FIND_ID, code == QLatin1String("0") || message.isEmpty()
                                                 ? PopupMsg::gi().getMsg(PopupMsg::NOT_FOUND_ID)
                                                 : message);
}

// ---------------------------------------------------------------- find password

void UserProxy::requestFindPw(const QString& id, const QString& email, const QString& phone, const QString& certNo) {
    ServiceRequest request(UrlList::FIND_PW);
    setWhenGiven(request, QStringLiteral("MemberId"), id);
    setWhenGiven(request, QStringLiteral("Email"), email);
    setWhenGiven(request, QStringLiteral("Hp"), phone);
    setWhenGiven(request, QStringLiteral("CertNo"), certNo);
    // Captured by the handler, so each reply knows its own kind of search. `m_email` is shared
    // instead, and the next search overwrites it.
    const bool byPhone = !phone.isEmpty();
    m_email = email;
    send(request.dated(),
         [byPhone](UserProxy& self, const ServiceReply& reply) { self.responseFindPw(reply, byPhone); });
}

void UserProxy::responseFindPw(const JsonReader& reply, bool byPhone) {
    const JsonReader row = firstRow(reply, QStringLiteral("PwSearch"));
    logReply(QStringLiteral("find password"), row, QStringLiteral("MemberId"));
    sendNotification(BaseView::REMOVE_LOADING);
    const QString code = row[RET_CODE].asText();
    if (code != OK) {
        // "0" shows the service's words; any other answer too, so the page is never left waiting.
        const QString message = row[RET_MSG].asText();
        sendNotification(UserView::FAIL_FIND_PW,
                         QStringList{QStringLiteral("0"),
                                     message.isEmpty() ? PopupMsg::gi().getMsg(PopupMsg::NOT_FOUND_ID) : message});
        return;
    }
    // A successful search can still end as a failure here. The test stands before the phone and
    // e-mail branches so that no mail is requested for such a member.
    if (row[QStringLiteral("ManageTypeCd")].asText() == OK) {
        sendNotification(UserView::FAIL_FIND_PW,
                         QStringList{QStringLiteral("0"), PopupMsg::gi().getMsg(PopupMsg::ASK_MASTER)});
        return;
    }
    if (byPhone) {
        // The flag tells the screen which way the search went: true for phone, false from
        // `responseEmailPw` once the mail is confirmed.
        sendNotification(UserView::FIND_PW, true);
        return;
    }
    // The overlay removed above goes up again with this request, and the screen gets its result
    // only from `responseEmailPw`.
    sendEmailPw();
}

void UserProxy::sendEmailPw(const std::optional<QString>& email) {
    ServiceRequest request(UrlList::SEND_EMAIL);
    // Only a missing argument falls back to the stored address; an empty string passed in is sent
    // as it is.
    request.set(QStringLiteral("Email"), email.value_or(m_email));
    request.set(QStringLiteral("Emailtype"), QStringLiteral("2"));
    send(request.dated(),
         [](UserProxy& self, const ServiceReply& reply) { self.responseEmailPw(reply.text()); });
}

void UserProxy::responseEmailPw(const QString& reply) {
    Log::send(QStringLiteral("password mail : ") + reply);
    sendNotification(BaseView::REMOVE_LOADING);
    // The reply is compared whole, so "ok" or "OK" with a trailing line break counts as a failure,
    // and its text is what the user sees.
    if (reply == QLatin1String("OK")) sendNotification(UserView::FIND_PW, false);
    else sendNotification(UserView::FAIL_FIND_PW, QStringList{QStringLiteral(""), reply.isEmpty() ? BROKEN_REPLY : reply});
}

// ---------------------------------------------------------------- sign-up

void UserProxy::requestJoin(const QStringList& list) {
    ServiceRequest request(UrlList::JOIN);
    // value() gives an empty string for a position the list lacks, so a short list is no
    // out-of-range access. Unlike the find requests, empty fields are sent too.
    request.set(QStringLiteral("MemberId"), list.value(0));
    request.set(QStringLiteral("MemberPw"), list.value(1));
    request.set(QStringLiteral("Email"), list.value(2));
    request.set(QStringLiteral("RecommId"), list.value(3));
    send(request.dated().post(),
         [](UserProxy& self, const ServiceReply& reply) { self.responseJoin(reply); });
}

void UserProxy::responseJoin(const JsonReader& reply) {
    const JsonReader row = firstRow(reply, QStringLiteral("EmailCertify"));
    logReply(QStringLiteral("join"), row, RET_MSG);
    sendNotification(BaseView::REMOVE_LOADING);
    if (row[RET_CODE].asText() == OK) {
        sendNotification(UserView::EVENT_GO_JOIN_FINISH);
        return;
    }
    const QString message = row[RET_MSG].asText();
    // No code has a text of its own here: every refusal shows the service's message, and an empty
    // one is treated as a broken reply.
    sendNotification(UserView::FAIL_JOIN, message.isEmpty() ? BROKEN_REPLY : message);
}

} // namespace zel
