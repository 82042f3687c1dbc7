/*
 * Sends form requests through Qt and reports each outcome through the caller's callback, after
 * send() has returned. A call stays in m_pending until it finishes, is refused or is cancelled,
 * and whichever comes first takes the entry out, so no outcome is delivered twice. Refused
 * requests follow the same path without a network reply.
 */
#include "runtime/services/QtHttpClient.h"

#include "runtime/core/OwnerRef.h"
#include "runtime/services/HttpForm.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace rt {

QtHttpClient::QtHttpClient(QObject* parent) : QObject(parent) {}

QtHttpClient::~QtHttpClient() {
    // The network manager takes its replies with it; none of them may call back into this object.
    auto pending = std::move(m_pending);
    // The callbacks still waiting are dropped without being called.
    for (auto& [id, p] : pending) {
        if (!p.reply) continue;
        p.reply->disconnect(this);
        p.reply->abort();
    }
}

HttpCallId QtHttpClient::send(const HttpRequest& request, Callback done, const Trackable* owner) {
    const HttpCallId id = m_nextId++;
    Pending pending{nullptr, std::move(done), OwnerRef(owner)};

    const QString refusal = refusalReason(request);
    if (!refusal.isEmpty()) {
        // Stored without a reply and reported from the event loop, so the caller has the id before
        // the outcome comes and can still cancel it.
        m_pending.emplace(id, std::move(pending));
        QMetaObject::invokeMethod(this, [this, id, refusal] { reportRefusal(id, refusal); }, Qt::QueuedConnection);
        return id;
    }

    const bool post = request.method == HttpRequest::Method::Post;
    // A POST carries its variables in the body, a GET in the query. Strict parsing makes a
    // malformed address invalid instead of mending it.
    QNetworkRequest wire(post ? QUrl(request.url, QUrl::StrictMode) : HttpForm::withQuery(request.url, request.variables));
    // Zero would switch Qt's time-out off, so zero and negative values become 15 seconds.
    wire.setTransferTimeout(request.timeoutMs > 0 ? request.timeoutMs : 15000);
    QNetworkReply* reply = nullptr;
    if (post) {
        wire.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = m_network.post(wire, HttpForm::encode(request.variables));
    } else {
        reply = m_network.get(wire);
    }
    pending.reply = reply;
    m_pending.emplace(id, std::move(pending));
    // Captures the id and not the reply, so a signal for a call no longer pending finds no entry
    // and ends there.
    connect(reply, &QNetworkReply::finished, this, [this, id] { onFinished(id); });
    return id;
}

void QtHttpClient::cancel(HttpCallId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    QPointer<QNetworkReply> reply = it->second.reply;
    m_pending.erase(it);
    if (!reply) return;
    // Entry and connection are both gone before abort() makes the reply emit finished, so a
    // cancelled call gets no outcome.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void QtHttpClient::onFinished(HttpCallId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    Pending pending = std::move(it->second);
    // Removed before the delivery, since the callback may call send() or cancel() and change the
    // map.
    m_pending.erase(it);
    QNetworkReply* reply = pending.reply.data();
    if (!reply) return;
    // The reply is still emitting its signal here; deletion waits for the event loop, so it can be
    // read below.
    reply->deleteLater();

    HttpResponse response;
    // Becomes 0 when no HTTP status came.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Codes below 100 are transport faults (a reply cut short, a reset, a time-out): no whole reply.
    const bool transportFault = reply->error() != QNetworkReply::NoError && reply->error() < 100;
    // A 404 has error 203 and counts as a reply; a 200 whose connection closed early has error 2
    // and goes to the failures below.
    if (status > 0 && !transportFault) {
        // An HTTP error status is still a reply: callers read the status if they care.
        response = HttpResponse::reply(status, reply->readAll());
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        // cancel() disconnects before it aborts, so a cancelled operation seen here comes from the
        // transfer time-out.
        response = HttpResponse::failure(HttpResponse::Outcome::NetworkFailure, QStringLiteral("timed out"));
    } else if (reply->error() == QNetworkReply::ProtocolUnknownError) {
        // A scheme that Qt cannot handle is reported like a request refused before sending.
        response = HttpResponse::failure(HttpResponse::Outcome::Refused, reply->errorString());
    } else {
        response = HttpResponse::failure(HttpResponse::Outcome::NetworkFailure, reply->errorString());
    }
    deliver(pending.done, pending.owner, response);
}

void QtHttpClient::reportRefusal(HttpCallId id, const QString& reason) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    Pending pending = std::move(it->second);
    m_pending.erase(it);
    deliver(pending.done, pending.owner, HttpResponse::failure(HttpResponse::Outcome::Refused, reason));
}

} // namespace rt
