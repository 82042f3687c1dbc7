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
// applies nothing. Requests without an id or without a member's session are simply run.
class RepeatGuard {
public:
    static inline const QString VARIABLE = QStringLiteral("RequestId");
    // Kept replies are forgotten after this long, and a member keeps at most MAX_KEPT of them.
    static constexpr qint64 KEEP_DAYS = 7;
    static constexpr int MAX_KEPT = 1000;

    RepeatGuard(Store& store, Sessions& sessions) : m_store(store), m_sessions(sessions) {}

    ServiceReply run(const QString& page, const ServiceRequest& request, const std::function<ServiceReply()>& apply);
    // Whether a text is a usable request id (letters, digits, "-" and "_"; 8 to 64 of them).
    static bool isRequestId(const QString& id);

private:
    Store& m_store;
    Sessions& m_sessions;
};

} // namespace standin
