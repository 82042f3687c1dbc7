/*
 * Turns one HttpClient request into the sink's sequence of headers, data and finished, with the
 * whole body as a single chunk. An entry in m_calls marks an attempt as live until it finishes or
 * is aborted.
 */
#include "runtime/services/HttpClientFileDownloader.h"

namespace rt {

HttpClientFileDownloader::~HttpClientFileDownloader() {
    for (const auto& [attempt, call] : m_calls)
        if (auto client = call.client.lock()) client->cancel(call.id);
}

void HttpClientFileDownloader::startAttempt(quint64 attempt, const QUrl& url, int timeoutMs, AttemptSink sink) {
    HttpRequest request;
    request.url = url.toString(QUrl::FullyEncoded);
    request.timeoutMs = timeoutMs;
    const auto alive = [this, attempt] { return m_calls.count(attempt) != 0; };
    auto client = HttpClient::sharedInstance();
    const HttpCallId id = client->send(request, [this, attempt, sink, alive](const HttpResponse& response) {
        if (!alive()) return;
        if (!response.completed()) {
            m_calls.erase(attempt);
            sink.finished(response.error.isEmpty() ? QStringLiteral("network failure") : response.error);
            return;
        }
        sink.headers(response.status, response.body.size());
        // The headers handler may abort the attempt, which erases its entry, so the entry is
        // looked up again before each further report.
        if (alive()) sink.data(response.body);
        if (!alive()) return;
        // Erased before reporting, so that the attempt no longer counts as live while finished
        // runs.
        m_calls.erase(attempt);
        sink.finished(QString());
    }, this);
    // Storing the call after send relies on the reply coming later: one delivered inside send
    // would find no entry and be ignored.
    m_calls[attempt] = Call{client, id};
}

void HttpClientFileDownloader::abortAttempt(quint64 attempt) {
    auto found = m_calls.find(attempt);
    if (found == m_calls.end()) return;
    const Call call = found->second;
    m_calls.erase(found);
    if (auto client = call.client.lock()) client->cancel(call.id);
}

} // namespace rt
