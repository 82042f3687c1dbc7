#pragma once

#include "runtime/services/FileDownloader.h"
#include "runtime/services/HttpClient.h"

namespace rt {

// Downloads through the run's HttpClient, a whole body at a time: with the in-process transport
// installed, tests fetch files from in-process pages under the same rules as the real downloader.
class HttpClientFileDownloader final : public FileDownloader {
public:
    ~HttpClientFileDownloader() override;

protected:
    void startAttempt(quint64 attempt, const QUrl& url, int timeoutMs, AttemptSink sink) override;
    void abortAttempt(quint64 attempt) override;

private:
    struct Call {
        std::weak_ptr<HttpClient> client;
        HttpCallId id;
    };
    std::map<quint64, Call> m_calls;
};

} // namespace rt
