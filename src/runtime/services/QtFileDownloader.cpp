/*
 * Runs each download attempt as one Qt network reply and hands its status, body chunks and end to
 * the attempt's sink. An entry in m_replies also marks the attempt as wanted: once finish or abort
 * takes it out, the remaining steps of a running handler are skipped.
 */
#include "runtime/services/QtFileDownloader.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace rt {

QtFileDownloader::QtFileDownloader() = default;

QtFileDownloader::~QtFileDownloader() {
    auto replies = std::move(m_replies);
    for (auto& [id, reply] : replies) {
        if (!reply) continue;
        // Disconnected first because abort() makes the reply emit finished, which would reach the
        // sink.
        reply->disconnect(this);
        reply->abort();
    }
}

void QtFileDownloader::startAttempt(quint64 attempt, const QUrl& url, int timeoutMs, AttemptSink sink) {
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = m_network.get(request);
    m_replies[attempt] = reply;
    // Shared because the lambda is copied into several connections, and the headers must go out
    // only once among them.
    auto headersSent = std::make_shared<bool>(false);
    const auto sendHeaders = [reply, sink, headersSent] {
        if (*headersSent) return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without an HTTP status the flag stays unset, so a later signal can try again.
        if (!status.isValid()) return;
        *headersSent = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        sink.headers(status.toInt(), length.isValid() ? length.toLongLong() : -1);
    };
    // Each step checks that the attempt is still wanted: a handler may have aborted it.
    const auto alive = [this, attempt] { return m_replies.count(attempt) != 0; };
    connect(reply, &QNetworkReply::metaDataChanged, this, [sendHeaders, alive] { if (alive()) sendHeaders(); });
    connect(reply, &QNetworkReply::readyRead, this, [reply, sink, sendHeaders, alive] {
        if (alive()) sendHeaders();
        if (alive()) sink.data(reply->readAll());
    });
    connect(reply, &QNetworkReply::finished, this, [this, attempt, reply, sink, sendHeaders, alive] {
        if (alive()) sendHeaders();
        // Passes on what is still buffered when the reply ends, before the sink hears of the end.
        if (alive() && reply->bytesAvailable() > 0) sink.data(reply->readAll());
        if (!alive()) return;
        // Removed before sink.finished, so an abort of this attempt from there finds nothing to
        // do.
        m_replies.erase(attempt);
        reply->deleteLater();
        // An HTTP error such as 404 has a code of 100 or more and is no fault here, as the sink
        // already got the status; a time-out is one.
        const bool fault = reply->error() != QNetworkReply::NoError && reply->error() < 100;
        const bool noStatus = !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        // An empty string tells the sink of success, so a fault without a text gets a substitute.
        sink.finished(fault || noStatus ? (reply->errorString().isEmpty() ? QStringLiteral("network failure") : reply->errorString())
                                        : QString());
    });
}

void QtFileDownloader::abortAttempt(quint64 attempt) {
    auto found = m_replies.find(attempt);
    if (found == m_replies.end()) return;
    QPointer<QNetworkReply> reply = found->second;
    m_replies.erase(found);
    if (!reply) return;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

} // namespace rt
