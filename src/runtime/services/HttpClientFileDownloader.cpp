#include "runtime/services/HttpClientFileDownloader.h"

namespace rt {

void HttpClientFileDownloader::startAttempt(quint64 attempt, const QUrl& url, int timeoutMs, AttemptSink sink) {
    HttpRequest request;
    request.url = url.toString(QUrl::FullyEncoded);
    request.timeoutMs = timeoutMs;
    const auto alive = [this, attempt] { return m_calls.count(attempt) != 0; };
    m_calls[attempt] = HttpClient::instance().send(request, [this, attempt, sink, alive](const HttpResponse& response) {
        if (!alive()) return;
        if (!response.completed()) {
            m_calls.erase(attempt);
            sink.finished(response.error.isEmpty() ? QStringLiteral("network failure") : response.error);
            return;
        }
        sink.headers(response.status, response.body.size());
        if (alive()) sink.data(response.body);
        if (!alive()) return;
        m_calls.erase(attempt);
        sink.finished(QString());
    }, this);
}

void HttpClientFileDownloader::abortAttempt(quint64 attempt) {
    auto found = m_calls.find(attempt);
    if (found == m_calls.end()) return;
    const HttpCallId call = found->second;
    m_calls.erase(found);
    HttpClient::instance().cancel(call);
}

} // namespace rt
