#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace standin {

struct ServiceRequest;

// Login sessions, kept in memory: a restart of the stand-in asks every client to log in again.
// A member may hold several sessions (several devices); a newer login does not end the older ones,
// so the older device still reaches the upload page and learns from its reply that it was replaced.
class Sessions {
public:
    static inline const QString COOKIE = QStringLiteral("ZelSession");

    // A new session for the member; returns the cookie value.
    QByteArray open(qint64 memberIdx);
    // The member of the request's session cookie, or nothing (no cookie, unknown or malformed token).
    std::optional<qint64> memberOf(const ServiceRequest& request) const;
    // The Set-Cookie value for a token.
    static QByteArray cookieHeader(const QByteArray& token);

private:
    QHash<QByteArray, qint64> m_members;
};

} // namespace standin
