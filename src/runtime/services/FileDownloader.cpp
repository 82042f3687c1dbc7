/*
 * Downloads files over a transport that subclasses supply through startAttempt() and
 * abortAttempt(), with one job per resolved target path. A request is checked, then creates a job
 * or joins the one already running for its path; m_waiting maps its id back to that path for
 * cancel(). Each attempt writes to a QSaveFile and reports through onHeaders(), onData() and
 * onFinished(), which ignore a report whose attempt number is no longer current. A failure goes
 * through failAttempt(), which schedules another attempt or ends the job, and finish() tells the
 * waiters.
 */
#include "runtime/services/FileDownloader.h"

#include "runtime/core/Guarded.h"
#include "runtime/core/OwnerRef.h"
#include "runtime/services/Browser.h"
#include "runtime/services/QtFileDownloader.h"
#include "runtime/services/ServiceSlot.h"
#include "runtime/services/StorageFolder.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <vector>

namespace rt {

namespace {
// The pinned owner is held in a local until the handler returns; when pin() fails the handler is
// skipped.
template <class F>
void guarded(const OwnerRef& owner, F&& call) {
    std::shared_ptr<const void> hold;
    if (owner.pin(hold)) runGuarded("download handler", std::forward<F>(call));
}
} // namespace

FileDownloader::~FileDownloader() = default;

FileDownloader& FileDownloader::instance() {
    return *sharedInstance();
}

std::shared_ptr<FileDownloader> FileDownloader::sharedInstance() {
    return ServiceSlot<FileDownloader>::get([] { return std::make_shared<QtFileDownloader>(); });
}

void FileDownloader::setInstance(std::shared_ptr<FileDownloader> downloader) {
    ServiceSlot<FileDownloader>::set(std::move(downloader));
}

DownloadId FileDownloader::download(const QString& url, const QString& target, Listener listener, const Trackable* owner) {
    const DownloadId id = m_nextId++;
    const QString path = StorageFolder::resolve(target);
    if (path.isEmpty()) {
        failLater(std::move(listener), owner, path, QStringLiteral("target outside the storage folder"));
        return id;
    }
    // StrictMode makes a malformed address invalid instead of repairing it, so the check below
    // refuses it.
    const QUrl address(url, QUrl::StrictMode);
    if (!Browser::isWebAddress(address)) {
        failLater(std::move(listener), owner, path, QStringLiteral("not an http address"));
        return id;
    }
    m_waiting.emplace(id, path);
    auto found = m_jobs.find(path);
    if (found != m_jobs.end()) {
        found->second.waiters.emplace(id, Waiter{std::move(listener), OwnerRef(owner)});
        return id;
    }
    Job& job = m_jobs[path];
    job.url = address;
    job.path = path;
    job.waiters.emplace(id, Waiter{std::move(listener), OwnerRef(owner)});
    // Started on the next turn, so even a transport that fails at once reports after download() returns.
    job.retryTimer = TimerHandle::timeout(0, [this, path] { startNextAttempt(path); }, this);
    return id;
}

void FileDownloader::failLater(Listener listener, const Trackable* owner, const QString& path,
                               const QString& error) {
    // Reported from a timer so that the caller has its id before done runs, just as with a failure
    // of the transport.
    Clock::instance().setTimeout(0, [listener = std::move(listener), ref = OwnerRef(owner), path, error] {
        if (!listener.done) return;
        DownloadResult result;
        result.path = path;
        result.error = error;
        guarded(ref, [&] { listener.done(result); });
    }, this);
}

void FileDownloader::cancel(DownloadId id) {
    auto w = m_waiting.find(id);
    if (w == m_waiting.end()) return;
    const QString path = w->second;
    m_waiting.erase(w);
    auto found = m_jobs.find(path);
    if (found == m_jobs.end()) return;
    Job& job = found->second;
    job.waiters.erase(id);
    // Other waiters keep the transfer going; only the last one to leave stops it, and an existing
    // target file stays as it was.
    if (!job.waiters.empty()) return;
    if (job.attempt) abortAttempt(job.attempt);
    if (job.file) job.file->cancelWriting();
    m_jobs.erase(found);
}

bool FileDownloader::isDownloading(const QString& target) const {
    const QString path = StorageFolder::resolve(target);
    // A job also counts while it waits for its first attempt or for a retry.
    return !path.isEmpty() && m_jobs.count(path) != 0;
}

void FileDownloader::startNextAttempt(const QString& path) {
    auto found = m_jobs.find(path);
    if (found == m_jobs.end()) return;
    Job& job = found->second;
    job.retryTimer.reset();
    ++job.attempts;
    job.status = 0;
    job.received = 0;
    job.total = -1;
    QDir().mkpath(QFileInfo(path).absolutePath());
    job.file = std::make_unique<QSaveFile>(path);
    if (!job.file->open(QIODevice::WriteOnly)) {
        failAttempt(job, QStringLiteral("cannot write ") + job.file->errorString(), true);
        return;
    }
    const quint64 attempt = m_nextAttempt++;
    // Set before startAttempt(), since its callbacks are matched against this number. After that
    // call the job may be gone, so it is not touched again.
    job.attempt = attempt;
    startAttempt(attempt, job.url, m_timeoutMs, AttemptSink{
        [this, path, attempt](int status, qint64 total) { onHeaders(path, attempt, status, total); },
        [this, path, attempt](const QByteArray& bytes) { onData(path, attempt, bytes); },
        [this, path, attempt](const QString& error) { onFinished(path, attempt, error); }});
}

FileDownloader::Job* FileDownloader::jobOf(const QString& path, quint64 attempt) {
    auto found = m_jobs.find(path);
    // Zero marks a job with no attempt running, so it must not match even when both numbers are
    // zero.
    if (found == m_jobs.end() || found->second.attempt != attempt || attempt == 0) return nullptr;
    return &found->second;
}

void FileDownloader::onHeaders(const QString& path, quint64 attempt, int status, qint64 total) {
    Job* job = jobOf(path, attempt);
    if (!job) return;
    job->status = status;
    job->total = total;
    if (status >= 200 && status < 300) return;
    abortAttempt(attempt);
    // A missing or forbidden file will not appear by asking again; a server fault may pass.
    failAttempt(*job, QStringLiteral("HTTP status %1").arg(status), status >= 500 || status <= 0);
}

void FileDownloader::onData(const QString& path, quint64 attempt, const QByteArray& bytes) {
    Job* job = jobOf(path, attempt);
    if (!job || bytes.isEmpty()) return;
    if (job->file->write(bytes) != bytes.size()) {
        abortAttempt(attempt);
        failAttempt(*job, QStringLiteral("write failed: ") + job->file->errorString(), true);
        return;
    }
    job->received += bytes.size();
    // Copied out because a progress handler may call cancel(), which can erase this job and change
    // its waiters during the loop.
    const qint64 received = job->received;
    const qint64 total = job->total;
    std::vector<Waiter> waiters;
    for (const auto& [id, waiter] : job->waiters) waiters.push_back(waiter);
    for (const Waiter& waiter : waiters)
        if (waiter.listener.progress) guarded(waiter.owner, [&] { waiter.listener.progress(received, total); });
}

void FileDownloader::onFinished(const QString& path, quint64 attempt, const QString& error) {
    Job* job = jobOf(path, attempt);
    if (!job) return;
    job->attempt = 0;
    if (!error.isEmpty()) {
        failAttempt(*job, error, true);
        return;
    }
    // An attempt that finishes without onHeaders() still has status 0 and is treated as a failure,
    // so an empty file is not committed.
    if (job->status < 200 || job->status >= 300) {
        failAttempt(*job, QStringLiteral("no HTTP status"), true);
        return;
    }
    // Until commit() succeeds, the bytes are in a temporary file and the old target is untouched.
    if (!job->file->commit()) {
        job->file.reset();
        failAttempt(*job, QStringLiteral("cannot replace the file"), true);
        return;
    }
    job->file.reset();
    finish(path, true, QString());
}

void FileDownloader::failAttempt(Job& job, const QString& error, bool retry) {
    job.attempt = 0;
    if (job.file) {
        job.file->cancelWriting();
        job.file.reset();
    }
    // With m_maxAttempts at 3, failures of attempts 1 and 2 start the timer and the third ends the
    // job. The job must not be used after finish(), which erases it.
    if (retry && job.attempts < m_maxAttempts) {
        qWarning("download of %s failed (%s), trying again", qPrintable(job.url.toString()), qPrintable(error));
        const QString path = job.path;
        job.retryTimer = TimerHandle::timeout(m_retryDelayMs, [this, path] { startNextAttempt(path); }, this);
        return;
    }
    finish(job.path, false, error);
}

// The path is taken by value because failAttempt() passes job.path, which belongs to the job moved
// and erased here.
void FileDownloader::finish(QString path, bool ok, const QString& error) {
    auto found = m_jobs.find(path);
    if (found == m_jobs.end()) return;
    // The job leaves m_jobs before any handler runs, so a handler that downloads to the same path
    // starts a new job.
    Job job = std::move(found->second);
    m_jobs.erase(found);
    DownloadResult result;
    result.ok = ok;
    result.path = path;
    result.status = job.status;
    result.error = error;
    result.attempts = job.attempts;
    for (const auto& entry : job.waiters) {
        // A named reference, not a structured binding: lambdas capture it on every compiler.
        const Waiter& waiter = entry.second;
        // Removed first, so cancel() with this id inside done finds nothing.
        m_waiting.erase(entry.first);
        if (waiter.listener.done) guarded(waiter.owner, [&] { waiter.listener.done(result); });
    }
}

} // namespace rt
