#pragma once

#include "runtime/core/OwnerRef.h"
#include "runtime/core/TimerHandle.h"
#include "runtime/services/HttpClient.h"

#include <QHash>
#include <map>
#include <optional>

namespace rt {

// An HTTP client that never touches the network: each request is answered by a handler function
// chosen by the path of its address (exact match, else the fallback; none gives status 404).
// Replies come on the run's Clock, a 0 ms timer unless delayed, so tests drive them with the manual
// clock. Faults can be injected for the next requests: a network failure, a delay, or a dropped
// reply that never arrives. The handler runs when the reply is delivered, not when it is sent.
class InProcessHttpTransport final : public HttpClient, public Trackable {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    void route(const QString& path, Handler handler);
    void setFallback(Handler handler);

    // The next `count` requests (to `path`, or to any path when empty) fail / never answer /
    // answer `ms` later.
    void failNext(int count = 1, const QString& path = {});
    void dropNext(int count = 1, const QString& path = {});
    void delayNext(int ms, int count = 1, const QString& path = {});
    // A delay for every reply without a fault of its own.
    void setDelay(int ms) { m_delayMs = ms; }

    HttpCallId send(const HttpRequest& request, Callback done, const Trackable* owner = nullptr) override;
    void cancel(HttpCallId id) override;

    // Every request sent, in order (including failed and dropped ones).
    const QList<HttpRequest>& sent() const { return m_sent; }
    void clearSent() { m_sent.clear(); }
    // Requests whose reply is still to come (dropped ones excluded).
    int pendingCount() const { return static_cast<int>(m_pending.size()); }

private:
    enum class FaultKind { Fail, Drop, Delay };
    struct Fault {
        FaultKind kind;
        int remaining;
        QString path;
        int delayMs;
    };
    struct Pending {
        HttpRequest request;
        Callback done;
        OwnerRef owner;
        bool fail;
        TimerHandle timer;
    };
    void addFault(FaultKind kind, int count, const QString& path, int delayMs);
    std::optional<Fault> takeFault(const QString& path);
    void answer(HttpCallId id);
    HttpResponse handle(const HttpRequest& request) const;

    QHash<QString, Handler> m_routes;
    Handler m_fallback;
    QList<Fault> m_faults;
    int m_delayMs = 0;
    QList<HttpRequest> m_sent;
    std::map<HttpCallId, Pending> m_pending;
    HttpCallId m_nextId = 1;
};

} // namespace rt
