#pragma once

#include "korvane7/net/JSonLoader.h"
#include "korvane7/net/Variable.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Trackable.h"
#include "runtime/services/HttpClient.h"

#include <QString>
#include <functional>
#include <memory>

namespace korvane7 {

// One request to the web service with its repeats.
//
// The request is logged (pairs sorted, secrets masked) and sent; its reply text goes into the
// DataStation slot and the callback runs once, on the first reply. A network failure (also a
// refusal, a time-out or a server error of status 500 or more) puts up the loading overlay and
// repeats the request every 3000 ms until a reply comes, with at most one attempt on the wire.
// Outcomes after the first reply are dropped.
//
// Every request carries a request id (REQUEST_ID, made once per request, the same in all its
// attempts; a caller may set its own to send one write again as a new request). A service that
// applied an attempt whose reply was lost answers the repeat with its first reply instead of
// applying it twice; a service that does not know the variable ignores it.
//
// A reply of status 401 (the member's session has expired) still goes to the callback, which
// keeps what it sent; after it, the session hook tells the app to ask for a new login.
//
// The layer keeps the request alive while it is pending, so `startSubway` needs no holder; a
// callback that captures its owner's shared_ptr keeps that owner alive too (bind()). A callback that
// throws is caught here: one log line, and the failure hook (the app sends an error report and
// releases what waits on the reply). Nothing throws into the event loop.
class DataSubway : public rt::Trackable {
public:
    using Callback = std::function<void()>;
    using Method = rt::HttpRequest::Method;
    // Called after a callback failed: the address and the reason.
    using FailureHook = std::function<void(const QString& url, const QString& reason)>;

    // Called after a reply said that the member's session has expired: the address.
    using SessionHook = std::function<void(const QString& url)>;

    static constexpr int RETRY_MS = 3000;
    static constexpr int SESSION_EXPIRED_STATUS = 401;
    static inline const QString REQUEST_ID = QStringLiteral("RequestId");
    static constexpr quint32 LOG_COLOUR = 0x33FFCC;

    static std::shared_ptr<DataSubway> startSubway(const QString& url, const Variable& variables = {},
                                                   Callback callback = {}, Method method = Method::Get);

    // A callback that runs `fn` on `owner` and keeps the owner alive until the reply.
    template <class T>
    static Callback bind(std::shared_ptr<T> owner, void (T::*fn)()) {
        return [owner = std::move(owner), fn] { (owner.get()->*fn)(); };
    }

    // The overlay notifications the layer sends; default "BaseView_MAKE_LOADING" and
    // "BaseView_REMOVE_LOADING" (the shell's names). Set by the app at start-up.
    static void setOverlayNotifications(const QString& make, const QString& remove);
    static void setFailureHook(FailureHook hook);
    static void setSessionExpiredHook(SessionHook hook);
    // A new request id: 32 random hexadecimal digits.
    static QString newRequestId();
    // Requests pending in the layer (for tests and teardown checks).
    static int activeCount();
    // Forgets every pending request without answering it: the end of a run (tests).
    static void dropAll();

    // The log lines of a request: the address with its sorted pairs, then each pair.
    static QStringList logPairs(const Variable& variables);

    bool isConnectAgain = false;
    bool isFinished() const { return m_finished; }
    int attempts() const { return m_attempts; }
    const QString& lastUrl() const { return m_url; }
    const Variable& lastVariable() const { return m_variables; }
    // The id this request's attempts carry (sent after the variables, not logged).
    const QString& requestId() const { return m_requestId; }
    Method lastMethod() const { return m_method; }

    DataSubway(QString url, Variable variables, Callback callback, Method method);
    ~DataSubway() override;

private:
    void sendAttempt();
    void onOutcome(JSonLoader& loader, JSonLoader::Outcome outcome);
    void onRetryTick();
    void finish();
    void stopRetrying();
    void runCallback();
    void tellSessionExpired();

    QString m_url;
    Variable m_variables;
    Callback m_func;
    Method m_method;
    QString m_requestId;
    std::shared_ptr<JSonLoader> m_loader; // the attempt on the wire, if any
    rt::TimerId m_iv = 0;
    std::weak_ptr<rt::Clock> m_ivClock; // the clock the retry timer runs on
    bool m_finished = false;
    int m_attempts = 0;
};

} // namespace korvane7
