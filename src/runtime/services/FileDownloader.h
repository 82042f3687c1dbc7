#pragma once

#include "runtime/core/OwnerRef.h"
#include "runtime/core/TimerHandle.h"

#include <QSaveFile>
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>

namespace rt {

using DownloadId = quint64;

struct DownloadResult {
    bool ok = false;
    QString path;  // the absolute target file
    int status = 0; // HTTP status of the last attempt, 0 when none arrived
    QString error;  // a short reason for the log when not ok
    int attempts = 0;
};

// Streams an address into a file of the storage folder. The bytes go to a temporary file that
// replaces the target only when the whole body has arrived with a 2xx status, so a failed download
// never leaves a half file or spoils the one that was there. Network faults, time-outs, 5xx statuses
// and write failures are tried again a bounded number of times; other statuses fail at once. One
// transfer per target file: asking again for a file in flight joins that transfer. Outcomes and
// progress always come later, never inside download().
class FileDownloader : public Trackable {
public:
    struct Listener {
        std::function<void(qint64 received, qint64 total)> progress; // total -1 when unknown
        std::function<void(const DownloadResult&)> done;
    };

    ~FileDownloader() override;

    static FileDownloader& instance();
    static std::shared_ptr<FileDownloader> sharedInstance();
    static void setInstance(std::shared_ptr<FileDownloader> downloader);

    // `target` is relative to the storage folder; one leading outside it fails the download.
    DownloadId download(const QString& url, const QString& target, Listener listener, const Trackable* owner = nullptr);
    // This caller no longer wants the outcome; the transfer stops when nobody else waits for it.
    void cancel(DownloadId id);
    bool isDownloading(const QString& target) const;

    void setMaxAttempts(int attempts) { m_maxAttempts = attempts < 1 ? 1 : attempts; }
    void setRetryDelayMs(int ms) { m_retryDelayMs = ms; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

protected:
    FileDownloader() = default;

    // What one transfer reports, in order: headers once, data any number of times, then finished
    // once (empty error = the whole body arrived). Nothing is reported after abortAttempt.
    struct AttemptSink {
        std::function<void(int status, qint64 total)> headers;
        std::function<void(const QByteArray& bytes)> data;
        std::function<void(const QString& error)> finished;
    };
    virtual void startAttempt(quint64 attempt, const QUrl& url, int timeoutMs, AttemptSink sink) = 0;
    virtual void abortAttempt(quint64 attempt) = 0;

private:
    struct Waiter {
        Listener listener;
        OwnerRef owner;
    };
    struct Job {
        QUrl url;
        QString path;
        std::unique_ptr<QSaveFile> file;
        std::map<DownloadId, Waiter> waiters;
        int attempts = 0;
        quint64 attempt = 0; // id of the transfer in flight, 0 when none
        TimerHandle retryTimer;
        int status = 0;
        qint64 received = 0;
        qint64 total = -1;
    };
    void startNextAttempt(const QString& path);
    void onHeaders(const QString& path, quint64 attempt, int status, qint64 total);
    void onData(const QString& path, quint64 attempt, const QByteArray& bytes);
    void onFinished(const QString& path, quint64 attempt, const QString& error);
    Job* jobOf(const QString& path, quint64 attempt);
    void failAttempt(Job& job, const QString& error, bool retry);
    // By value: callers pass the job's own path, which goes with the job.
    void finish(QString path, bool ok, const QString& error);
    void failLater(Listener listener, const Trackable* owner, const QString& path, const QString& error);

    std::map<QString, Job> m_jobs;           // by absolute target path
    std::map<DownloadId, QString> m_waiting; // caller -> target path
    DownloadId m_nextId = 1;
    quint64 m_nextAttempt = 1;
    int m_maxAttempts = 3;
    int m_retryDelayMs = 1000;
    int m_timeoutMs = 30000;
};

} // namespace rt
