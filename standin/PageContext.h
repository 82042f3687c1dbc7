#pragma once

#include "ReadCache.h"
#include "Sessions.h"
#include "Store.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

namespace standin {

struct ServiceRequest;

// What the page handlers share: the store, the sessions, the data folder and the time.
class PageContext {
public:
    PageContext(Store& store, Sessions& sessions, QString dataDir);

    Store& store() { return m_store; }
    // Replies of the busiest reads, kept until the store changes.
    ReadCache& readCache() { return m_readCache; }
    Sessions& sessions() { return m_sessions; }
    const QString& dataDir() const { return m_dataDir; }

    // Local time from the run's clock (a manual clock in tests).
    QDateTime now() const;
    QString today() const { return now().toString(QStringLiteral("yyyy-MM-dd")); }
    QString stamp() const { return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

    // The member a request acts for: its "MemIdx" as a whole number, which must be the member of
    // the request's session. Nothing when either is missing or they differ.
    std::optional<qint64> owner(const ServiceRequest& request) const;
    // The session's member, for pages that name no member and need one.
    std::optional<qint64> sessionMember(const ServiceRequest& request) const;

    // Whether a page of the current request was refused its member because the request's session
    // had expired (the service then answers it as unauthorised). Cleared as each request starts.
    void beginRequest() { m_refusedAsExpired = false; }
    bool refusedAsExpired() const { return m_refusedAsExpired; }

    // A login with the member's password has just opened the session `sessionKey`. The pages that
    // change the password or withdraw the member go ahead only from that session, within
    // PASSWORD_CHECK_SECONDS of the login, once: the app confirms the current password by a login
    // right before it asks. Another session of the member (an old or a stolen one) gains nothing by it.
    static constexpr qint64 PASSWORD_CHECK_SECONDS = 600;
    void notePasswordChecked(const QString& sessionKey, qint64 memberIdx);
    // Whether the request's session holds a live check of `memberIdx`; a check is used once.
    bool takePasswordCheck(const ServiceRequest& request, qint64 memberIdx);

    // The stored sound file of a sound name (digits only), or "" when there is none.
    QString soundFile(const QString& soundName) const;
    QString soundDir() const;

private:
    Store& m_store;
    Sessions& m_sessions;
    QString m_dataDir;
    mutable bool m_refusedAsExpired = false;
    struct PasswordCheck {
        qint64 memberIdx = 0;
        QDateTime at;
    };
    QHash<QString, PasswordCheck> m_passwordChecks; // by session key
    ReadCache m_readCache{m_store};
};

} // namespace standin
