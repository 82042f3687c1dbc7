/*
 * Ties a request to its member, tracks recent password logins and finds sound files for the page
 * handlers. `owner` builds on `sessionMember`, which also records when a session was refused as
 * expired; that flag holds until `beginRequest` clears it. Password checks live in memory by
 * session key, put there at login and removed when used or lapsed.
 */
#include "PageContext.h"

#include "ServiceRequest.h"
#include "runtime/core/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace standin {

// Store and sessions are held by reference and must outlive this object.
PageContext::PageContext(Store& store, Sessions& sessions, QString dataDir)
    : m_store(store), m_sessions(sessions), m_dataDir(std::move(dataDir)) {}

QDateTime PageContext::now() const {
    return rt::Clock::instance().currentDateTime();
}

std::optional<qint64> PageContext::owner(const ServiceRequest& request) const {
    const auto claimed = request.integer(QStringLiteral("MemIdx"), 1, 2147483647);
    const auto session = sessionMember(request);
    if (!claimed || !session || *claimed != *session)
        return std::nullopt;
    return claimed;
}

std::optional<qint64> PageContext::sessionMember(const ServiceRequest& request) const {
    const Sessions::Found found = m_sessions.find(request);
    // Only ever sets the flag, so a later successful lookup in the same request does not hide an
    // earlier expiry.
    if (found.expired)
        m_refusedAsExpired = true;
    return found.member;
}

void PageContext::notePasswordChecked(const QString& sessionKey, qint64 memberIdx) {
    // Checks never taken go once they have lapsed, so logins without a change do not pile up.
    const QDateTime at = now();
    // Exactly 600 seconds is kept here and still accepted by `takePasswordCheck`; both limits must
    // agree.
    m_passwordChecks.removeIf([&at](const auto& check) { return check.value().at.secsTo(at) > PASSWORD_CHECK_SECONDS; });
    m_passwordChecks.insert(sessionKey, {memberIdx, at});
}

bool PageContext::takePasswordCheck(const ServiceRequest& request, qint64 memberIdx) {
    const QString key = m_sessions.find(request).key;
    if (key.isEmpty())
        return false;
    // Taking removes the entry even if the member or age then fails. An absent entry has an
    // invalid time, which becomes age -1 and is refused, as is a check dated later than the
    // present clock.
    const PasswordCheck check = m_passwordChecks.take(key);
    const qint64 age = check.at.isValid() ? check.at.secsTo(now()) : -1;
    return check.memberIdx == memberIdx && age >= 0 && age <= PASSWORD_CHECK_SECONDS;
}

QString PageContext::soundDir() const {
    return QDir(m_dataDir).filePath(QStringLiteral("sounds"));
}

QString PageContext::soundFile(const QString& soundName) const {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    // A name with a dot or slash fails, so the path built below stays inside the sounds folder.
    if (!digits.match(soundName).hasMatch())
        return {};
    // Made at seed time as MP3 where sox can write it, else Ogg Vorbis or WAV (see SoundMaker).
    for (const char* extension : {".mp3", ".ogg", ".wav"}) {
        const QString path = QDir(soundDir()).filePath(soundName + QLatin1String(extension));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

} // namespace standin
