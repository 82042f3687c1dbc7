#pragma once

#include "app/model/module/ServiceRequest.h"
#include "mvc/Proxy.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace korvane7 {
class JsonReader;
} // namespace korvane7

namespace zel {

class UserLoginData;

// The account requests of the account screen: login (or the guest session, which asks nothing),
// finding an id, finding a password with the password mail that follows a search by e-mail, and
// sign-up. Replies become notifications for the screen; the loading overlay is up from each request
// to its reply (after an accepted login it stays for the post-login chain).
class UserProxy : public mvc::Proxy {
public:
    static inline const QString NAME = QStringLiteral("UserProxy");
    // The service's member index for every guest.
    static constexpr qint64 GUEST_MEM_IDX = 3251;

    UserProxy();

    void requestLogin(const UserLoginData& data);
    // Each argument "" when not given; empty ones are not sent.
    void requestFindId(const QString& email, const QString& phone, const QString& certNo);
    void requestFindPw(const QString& id, const QString& email, const QString& phone, const QString& certNo);
    // Without an e-mail, to the address of the last password search.
    void sendEmailPw(const std::optional<QString>& email = std::nullopt);
    // [id, password, e-mail, recommender id, phone number]; the phone number is not sent.
    void requestJoin(const QStringList& list);

    // The e-mail of the last password search ("" after a search by phone).
    const QString& searchedEmail() const { return m_email; }

    // The service confirms the member's password by a login call (sent as a form) before a my-page
    // page changes the password or ends the membership. `then(page, RetCode, RetMsg)` runs with the
    // reply unless the page has gone or been disposed by then.
    template <class Page, class Then>
    static void confirmPassword(Page& page, const QString& password, Then then) {
        passwordCheck(password).send(page, ReplyOwner::DroppedWhenGone, [then](Page& self, const ServiceReply& reply) {
            if (self.isDisposed()) return;
            const korvane7::JsonReader row = reply[QStringLiteral("LoginCertify")].at(0);
            then(self, row[QStringLiteral("RetCode")].asText(), row[QStringLiteral("RetMsg")].asText());
        });
    }

    // The sign-up page's checks: whether `id` is still free (`then(page, RetCode)`: "1" free, "0" taken),
    // and whether the recommender typed is a member (`then(page, RetCode, RetMsg)`; the service is
    // asked with the spelling only). No overlay: the page stays usable while a check is out.
    template <class Page, class Then>
    static void checkIdFree(Page& page, const QString& id, Then then) {
        idCheck(id).send(page, ReplyOwner::DroppedWhenGone, [then](Page& self, const ServiceReply& reply) {
            if (self.isDisposed()) return;
            then(self, reply[QStringLiteral("DupCheck")].at(0)[QStringLiteral("RetCode")].asText(QStringLiteral("")));
        });
    }
    template <class Page, class Then>
    static void checkRecommender(Page& page, const QString& typed, Then then) {
        recommenderCheck(typed).send(page, ReplyOwner::DroppedWhenGone, [then](Page& self, const ServiceReply& reply) {
            if (self.isDisposed()) return;
            const korvane7::JsonReader row = reply[QStringLiteral("RecommId")].at(0);
            then(self, row[QStringLiteral("RetCode")].asText(QStringLiteral("")), row[QStringLiteral("RetMsg")].asText(QStringLiteral("")));
        });
    }

    // A certification code by SMS to `phone` for `purpose` (the service's HpType; none for my page's
    // own number); `then(page, Code, Msg)` runs with the reply unless the page has gone or been
    // disposed by then.
    template <class Page, class Then>
    static void sendSmsCode(Page& page, const QString& phone, const QString& purpose, Then then) {
        smsCode(phone, purpose).send(page, ReplyOwner::DroppedWhenGone, [then](Page& self, const ServiceReply& reply) {
            if (self.isDisposed()) return;
            const korvane7::JsonReader row = reply[QStringLiteral("Table")].at(0);
            then(self, row[QStringLiteral("Code")].asText(QStringLiteral("")), row[QStringLiteral("Msg")].asText(QStringLiteral("")));
        });
    }

    // The requests as they are sent (for the table test of their texts).
    static ServiceRequest idCheck(const QString& id);
    static ServiceRequest recommenderCheck(const QString& typed);
    static ServiceRequest smsCode(const QString& phone, const QString& purpose);

    // The version as the login sends it: the digits without dots ("2.1.0.3" -> "2103").
    static QString versionDigits(const QString& version);

private:
    // The login call for the signed-in member with `password`.
    static ServiceRequest passwordCheck(const QString& password);

    using ReplyHandler = std::function<void(UserProxy& self, const ServiceReply& reply)>;

    // Every account request puts the loading overlay up first; the reply keeps the proxy.
    void send(const ServiceRequest& request, ReplyHandler handler);
    void responseLogin(const korvane7::JsonReader& reply);
    void responseFindId(const korvane7::JsonReader& reply);
    void responseFindPw(const korvane7::JsonReader& reply, bool byPhone);
    void responseEmailPw(const QString& reply);
    void responseJoin(const korvane7::JsonReader& reply);

    QString m_email;
};

} // namespace zel
