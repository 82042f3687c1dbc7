/*
 * Looks a request up by keeper, request id and page, and either returns the stored reply or runs
 * the page and stores what it answered. The page's writes, the stored reply and the pruning share
 * one transaction, and only the last step commits it. Each early return after the transaction
 * opens therefore leaves it uncommitted.
 */
#include "RepeatGuard.h"

#include "ServiceRequest.h"
#include "Sessions.h"
#include "Store.h"
#include "runtime/core/Clock.h"

#include <QRegularExpression>

namespace standin {

bool RepeatGuard::isRequestId(const QString& id) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{8,64}$"));
    return pattern.match(id).hasMatch();
}

ServiceReply RepeatGuard::run(const QString& page, const ServiceRequest& request, const std::function<ServiceReply()>& apply) {
    const QString id = request.var(VARIABLE);
    if (!isRequestId(id))
        return apply();
    // Found before the page runs, because the page itself may end or change the session. A live
    // session's member comes first, then the member of an ended one, then NO_MEMBER.
    const Sessions::Found session = m_sessions.find(request);
    const qint64 keeper = session.member.value_or(session.endedMember.value_or(NO_MEMBER));

    const auto kept = m_store.selectOne(QStringLiteral("SELECT status, content_type, body FROM applied_requests"
                                                       " WHERE member_idx = ? AND request_id = ? AND page = ?"),
                                        {keeper, id, page});
    // No value means the lookup failed, while an empty row means the id is new. Running the page
    // after a failed lookup could apply a write twice.
    if (!kept)
        return ServiceReply::httpStatus(503, QStringLiteral("Service Unavailable")); // asked again later
    if (!kept->isEmpty()) {
        ServiceReply first;
        first.status = kept->value(QStringLiteral("status")).toInt();
        first.contentType = kept->value(QStringLiteral("content_type")).toByteArray();
        first.body = kept->value(QStringLiteral("body")).toByteArray();
        return first;
    }

    // Opened before apply(), so that the page's own writes fall inside it.
    Store::Transaction unit(m_store);
    if (!unit.isActive())
        return ServiceReply::httpStatus(503, QStringLiteral("Service Unavailable"));
    ServiceReply reply = apply();
    // A server error applied nothing the app can rely on; its repeat runs the page again.
    if (reply.status >= 500 || (m_refusedAsExpired && m_refusedAsExpired()))
        return reply;
    const qint64 now = rt::Clock::instance().currentDateTime().toSecsSinceEpoch();
    const bool remembered =
        m_store.exec(QStringLiteral("INSERT INTO applied_requests (member_idx, request_id, page, applied_at, status,"
                                    " content_type, body) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {keeper, id, page, now, reply.status, reply.contentType, reply.body}) &&
        prune(keeper, now);
    // Applied and remembered together, or neither: the repeat then runs the page again.
    if (!remembered || !unit.commit())
        return ServiceReply::httpStatus(503, QStringLiteral("Service Unavailable"));
    return reply;
}

bool RepeatGuard::prune(qint64 keeper, qint64 now) {
    if (!m_store.exec(QStringLiteral("DELETE FROM applied_requests WHERE member_idx = ? AND applied_at < ?"),
                      {keeper, now - KEEP_DAYS * 24 * 60 * 60}))
        return false;
    // The offset skips the newest 1000 replies, so the row found is number 1001, the newest one
    // that must go. An empty row means there are 1000 or fewer.
    const auto last = m_store.selectOne(QStringLiteral("SELECT applied_at, rowid AS row FROM applied_requests WHERE member_idx = ?"
                                                       " ORDER BY applied_at DESC, rowid DESC LIMIT 1 OFFSET ?"),
                                        {keeper, MAX_KEPT});
    if (!last)
        return false;
    if (last->isEmpty())
        return true;
    const qint64 at = last->value(QStringLiteral("applied_at")).toLongLong();
    // Times are whole seconds, so rowid settles ties in the order of the query above. If rowids 5,
    // 6 and 7 share a second and 6 was found, 5 and 6 go and 7 stays.
    return m_store.exec(QStringLiteral("DELETE FROM applied_requests WHERE member_idx = ? AND (applied_at < ? OR (applied_at = ? AND rowid <= ?))"),
                        {keeper, at, at, last->value(QStringLiteral("row")).toLongLong()});
}

} // namespace standin
