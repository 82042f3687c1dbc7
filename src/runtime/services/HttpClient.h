#pragma once

#include "runtime/core/OwnerRef.h"
#include "runtime/core/Trackable.h"
#include "runtime/services/HttpRequest.h"
#include "runtime/services/HttpResponse.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

namespace rt {

using HttpCallId = quint64;

// The HTTP service of the run. The app uses the Qt network implementation; tests install an
// in-process transport that routes requests to handler functions (the stand-in's pages).
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;

    // Starts the request; `done` runs exactly once, later (never inside send), unless the request is
    // cancelled or its Trackable owner is gone by then.
    virtual HttpCallId send(const HttpRequest& request, Callback done, const Trackable* owner = nullptr) = 0;
    virtual void cancel(HttpCallId id) = 0;

    static HttpClient& instance();
    static std::shared_ptr<HttpClient> sharedInstance();
    static void setInstance(std::shared_ptr<HttpClient> client);

protected:
    // Why the request cannot be sent at all (not an absolute http/https address), or empty.
    static QString refusalReason(const HttpRequest& request);
    // Runs `done` unless its owner is gone, pinning the owner meanwhile; a throwing callback is
    // logged and stopped here so that nothing unwinds through the event loop.
    static void deliver(const Callback& done, const OwnerRef& owner, const HttpResponse& response);
};

} // namespace rt
