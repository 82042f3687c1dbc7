#pragma once

#include "ServiceReply.h"

#include <QString>
#include <functional>

namespace standin {

class Sessions;
class Store;
struct ServiceRequest;

// Applies each write once. The app's request layer gives every request a "RequestId" that stays the
// same across its repeats (a reply lost after the write, or one that came after the app's time-out,
// makes it send the request again). The first request with an id is run and its reply kept, per
// member, in the same unit of writes as the page's own; a repeat is answered with that reply and
// applies nothing. Requests without a member's session (sign-up, the account searches, an error
// report before login) keep theirs by the request id and page alone, and a withdrawal's repeat
// finds its reply by the session it ended. Requests without an id are simply run.
class RepeatGuard {
public:
    static inline const QString VARIABLE = QStringLiteral("RequestId");
    // Kept replies are forgotten after this long, and a member keeps at most MAX_KEPT of them.
    static constexpr qint64 KEEP_DAYS = 7;
    static constexpr int MAX_KEPT = 1000;
    // Whom the replies of requests without a member's session are kept for (no member has it).
    static constexpr qint64 NO_MEMBER = 0;

    RepeatGuard(Store& store, Sessions& sessions) : m_store(store), m_sessions(sessions) {}
    // Tells whether the page just run refused the request because its session had expired: such a
    // refusal applied nothing and is not kept (its repeat is refused again).
    void setExpiryCheck(std::function<bool()> refusedAsExpired) { m_refusedAsExpired = std::move(refusedAsExpired); }

    ServiceReply run(const QString& page, const ServiceRequest& request, const std::function<ServiceReply()>& apply);
    // Whether a text is a usable request id (letters, digits, "-" and "_"; 8 to 64 of them).
    static bool isRequestId(const QString& id);

private:
    // Forgets the keeper's replies past KEEP_DAYS and past the newest MAX_KEPT, through the index by
    // age: a write costs the steps to its keeper's MAX_KEPT-th reply, not a pass over all of them.
    bool prune(qint64 keeper, qint64 now);

    Store& m_store;
    Sessions& m_sessions;
    std::function<bool()> m_refusedAsExpired;
};

} // namespace standin
