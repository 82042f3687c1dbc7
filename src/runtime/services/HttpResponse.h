#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

namespace rt {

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

} // namespace rt
