/*
 * Answers requests from handler functions in the same process. send records the request, takes at
 * most one queued fault and stores a pending entry with a timer; when the timer fires, answer
 * takes the entry out, works out the response and delivers it. An entry exists only while a reply
 * is due, so cancel just erases it. The three kinds of fault share one list, in which the oldest
 * one matching the path is used first.
 */
#include "runtime/services/InProcessHttpTransport.h"

#include "runtime/core/OwnerRef.h"

#include <QDebug>
#include <QUrl>
#include <exception>

namespace rt {

void InProcessHttpTransport::route(const QString& path, Handler handler) {
    m_routes.insert(path, std::move(handler));
}

void InProcessHttpTransport::setFallback(Handler handler) {
    m_fallback = std::move(handler);
}

void InProcessHttpTransport::failNext(int count, const QString& path) {
    addFault(FaultKind::Fail, count, path, 0);
}

void InProcessHttpTransport::dropNext(int count, const QString& path) {
    addFault(FaultKind::Drop, count, path, 0);
}

void InProcessHttpTransport::delayNext(int ms, int count, const QString& path) {
    addFault(FaultKind::Delay, count, path, ms);
}

void InProcessHttpTransport::addFault(FaultKind kind, int count, const QString& path, int delayMs) {
    if (count > 0) m_faults.append(Fault{kind, count, path, delayMs});
}

std::optional<InProcessHttpTransport::Fault> InProcessHttpTransport::takeFault(const QString& path) {
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        Fault& fault = m_faults[i];
        // With a failure queued for "/a" and then a delay for any path, a request to "/b" skips
        // the failure and takes the delay.
        if (!fault.path.isEmpty() && fault.path != path) continue;
        // Copied before the count goes down, since removeAt destroys the entry that the reference
        // points to.
        const Fault taken = fault;
        if (--fault.remaining <= 0) m_faults.removeAt(i);
        return taken;
    }
    return std::nullopt;
}

HttpCallId InProcessHttpTransport::send(const HttpRequest& request, Callback done, const Trackable* owner) {
    const HttpCallId id = m_nextId++;
    m_sent.append(request);
    const QString refusal = refusalReason(request);
    const QString path = QUrl(request.url).path();
    // A refused request uses up no fault, which stays for the next matching request that can be
    // sent.
    const std::optional<Fault> fault = refusal.isEmpty() ? takeFault(path) : std::nullopt;
    // No pending entry is made, so the callback never runs and cancelling this id does nothing.
    if (fault && fault->kind == FaultKind::Drop) return id;

    // A delay fault replaces the general delay and isn't added to it: after setDelay(100) and
    // delayNext(500), the next reply is due after 500 ms.
    const int delay = fault && fault->kind == FaultKind::Delay ? fault->delayMs : m_delayMs;
    const bool fail = fault && fault->kind == FaultKind::Fail;
    // Refused requests are queued as well, so that their callback also comes later and not inside
    // send.
    m_pending.emplace(id, Pending{request, std::move(done), OwnerRef(owner), fail,
                                  TimerHandle::timeout(delay, [this, id] { answer(id); }, this)});
    return id;
}

void InProcessHttpTransport::cancel(HttpCallId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    m_pending.erase(it);
}

void InProcessHttpTransport::answer(HttpCallId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    // Taken out before the page or the callback runs, so that either may send, cancel or read
    // pendingCount without meeting this entry.
    Pending pending = std::move(it->second);
    m_pending.erase(it);

    HttpResponse response;
    // Worked out again from the stored request, because the entry doesn't keep the reason found in
    // send.
    const QString refusal = refusalReason(pending.request);
    if (!refusal.isEmpty())
        response = HttpResponse::failure(HttpResponse::Outcome::Refused, refusal);
    else if (pending.fail)
        response = HttpResponse::failure(HttpResponse::Outcome::NetworkFailure, QStringLiteral("injected failure"));
    else
        response = handle(pending.request);
    deliver(pending.done, pending.owner, response);
}

HttpResponse InProcessHttpTransport::handle(const HttpRequest& request) const {
    const QString path = QUrl(request.url).path();
    const auto route = m_routes.constFind(path);
    // A copy: a page may add pages while it runs, which moves the table's entries.
    const Handler handler = route != m_routes.constEnd() ? route.value() : m_fallback;
    if (!handler) return HttpResponse::reply(404, QByteArray());
    // A failing page is a server error, as it would be on a real server.
    try {
        return handler(request);
    } catch (const std::exception& e) {
        qWarning("in-process page %s failed: %s", qPrintable(path), e.what());
    } catch (...) {
        qWarning("in-process page %s failed", qPrintable(path));
    }
    return HttpResponse::reply(500, QByteArray());
}

} // namespace rt
