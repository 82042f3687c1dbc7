/*
 * Opens login sessions and resolves a request's cookie to a member. open draws a random token,
 * stores its SHA-256 hash and hands back the token itself; find hashes the cookie's token the same
 * way to reach that row, so both must go through keyOf.
 */
#include "Sessions.h"

#include "ServiceRequest.h"
#include "Store.h"
#include "runtime/core/Clock.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace standin {

namespace {

constexpr qint64 DAY_SECONDS = 24 * 60 * 60;
// Sessions long expired are forgotten (until then their requests are told they expired).
constexpr qint64 FORGET_AFTER_DAYS = 3 * Sessions::EXPIRY_DAYS;
// A session's last use is written at most this often, not on every request.
constexpr qint64 TOUCH_SECONDS = 60;

qint64 nowSeconds() {
    return rt::Clock::instance().currentDateTime().toSecsSinceEpoch();
}

} // namespace

QByteArray Sessions::open(qint64 memberIdx) {
    QByteArray raw(24, Qt::Uninitialized);
    // fillRange writes 32-bit words, so the 24 bytes take six of them. In hex they become the 48
    // lower-case characters that find's pattern demands; a new length here needs a new pattern
    // there.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), raw.size() / 4);
    const QByteArray token = raw.toHex();
    const qint64 now = nowSeconds();
    m_store.exec(QStringLiteral("DELETE FROM sessions WHERE used_at < ?"), {now - FORGET_AFTER_DAYS * DAY_SECONDS});
    if (!m_store.exec(QStringLiteral("INSERT INTO sessions (token_hash, member_idx, opened_at, used_at) VALUES (?, ?, ?, ?)"),
                      {keyOf(token), memberIdx, now, now}))
        return {};
    return token;
}

Sessions::Found Sessions::find(const ServiceRequest& request) const {
    static const QRegularExpression wellFormed(QStringLiteral("^[0-9a-f]{48}$"));
    const auto cookie = request.cookies.constFind(COOKIE);
    if (cookie == request.cookies.cend())
        return {};
    const QByteArray token = cookie.value().toLatin1();
    if (!wellFormed.match(cookie.value()).hasMatch())
        return {std::nullopt, true};
    const QString hash = keyOf(token);
    const auto row = m_store.selectOne(QStringLiteral("SELECT s.member_idx, s.used_at, m.is_out FROM sessions s"
                                                      " LEFT JOIN members m ON m.idx = s.member_idx WHERE s.token_hash = ?"),
                                       {hash});
    if (!row)
        return {}; // a store failure: refused, but not as expired
    if (row->isEmpty())
        return {std::nullopt, true};
    // Withdrawal is tested before age, so endedMember is filled in even when the session has also
    // gone unused for more than 28 days.
    if (row->value(QStringLiteral("is_out")).toInt() != 0)
        return {std::nullopt, true, QString(), row->value(QStringLiteral("member_idx")).toLongLong()};
    const qint64 now = nowSeconds();
    const qint64 usedAt = row->value(QStringLiteral("used_at")).toLongLong();
    if (now - usedAt > EXPIRY_DAYS * DAY_SECONDS)
        return {std::nullopt, true};
    // used_at may lag behind the real last use by up to 59 seconds, which hardly matters against
    // 28 days. A failed update is ignored: this request still counts as live.
    if (now - usedAt >= TOUCH_SECONDS)
        m_store.exec(QStringLiteral("UPDATE sessions SET used_at = ? WHERE token_hash = ?"), {now, hash});
    return {row->value(QStringLiteral("member_idx")).toLongLong(), false, hash, std::nullopt};
}

QString Sessions::keyOf(const QByteArray& token) {
    return QString::fromLatin1(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex());
}

QByteArray Sessions::cookieHeader(const QByteArray& token) {
    return COOKIE.toLatin1() + '=' + token + "; Path=/; HttpOnly; SameSite=Strict";
}

} // namespace standin
