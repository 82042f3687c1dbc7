#pragma once

#include "runtime/core/Trackable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

namespace rt {

// One request to the web service: form variables sent by GET (URL-encoded query) or POST (form body).
struct HttpRequest {
    enum class Method { Get, Post };

    QString url;
    Method method = Method::Get;
    QList<std::pair<QString, QString>> variables; // in the order they were set
    int timeoutMs = 15000;                        // transfer time-out; reaching it is a network failure
};

// How a request ended. Exactly one outcome is reported per request.
struct HttpResponse {
    enum class Outcome {
        Completed,      // an HTTP reply arrived (any status; see `status`)
        NetworkFailure, // no reply: connection refused, reset, time-out, DNS ...
        Refused         // the request could not be sent at all (bad address, unsupported scheme)
    };

    Outcome outcome = Outcome::NetworkFailure;
    int status = 0;   // HTTP status of a completed request
    QByteArray body;  // reply bytes
    QString error;    // a short reason for failures, for the log
    QString text() const { return QString::fromUtf8(body); }
    bool completed() const { return outcome == Outcome::Completed; }

    static HttpResponse reply(int status, QByteArray body) {
        return {Outcome::Completed, status, std::move(body), QString()};
    }
    static HttpResponse failure(Outcome outcome, QString error) {
        return {outcome, 0, QByteArray(), std::move(error)};
    }
};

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
