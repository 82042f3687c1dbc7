#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace standin {

class Store;
struct ServiceRequest;

// Login sessions, kept in the store so that a restart of the stand-in is invisible to the app. Only
// a hash of each token is stored. A session that has not been used for EXPIRY_DAYS has expired: its
// requests are refused as expired (not as unknown), so the app can ask for a new login.
// A member may hold several sessions (several devices); a newer login does not end the older ones,
// so the older device still reaches the upload page and learns from its reply that it was replaced.
// A withdrawn member's sessions have ended: they act for nobody.
class Sessions {
public:
    static inline const QString COOKIE = QStringLiteral("ZelSession");
    static constexpr qint64 EXPIRY_DAYS = 28;

    struct Found {
        std::optional<qint64> member; // set for a live session only
        bool expired = false;         // the cookie names a session that expired, or one the store does not know
        QString key;                  // the live session's own name (its token's hash): "" without one
        // The member of a session ended by the member's withdrawal: only the repeat of the request
        // that ended it may still find its reply by it.
        std::optional<qint64> endedMember;
    };

    explicit Sessions(Store& store) : m_store(store) {}

    // A new session for the member; returns the cookie value, or "" when the store failed.
    QByteArray open(qint64 memberIdx);
    // The session of the request's cookie; using a live session keeps it alive.
    Found find(const ServiceRequest& request) const;
    // The member of the request's live session, or nothing (no cookie, unknown, expired or malformed token).
    std::optional<qint64> memberOf(const ServiceRequest& request) const { return find(request).member; }
    // The Set-Cookie value for a token.
    static QByteArray cookieHeader(const QByteArray& token);
    // The name a token's session is known by (Found::key).
    static QString keyOf(const QByteArray& token);

private:
    Store& m_store;
};

} // namespace standin
