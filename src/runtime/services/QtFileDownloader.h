#pragma once

#include "runtime/services/FileDownloader.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

class QNetworkReply;

namespace rt {

// Downloads on Qt's network stack, streaming each chunk to the file as it arrives.
class QtFileDownloader final : public QObject, public FileDownloader {
    Q_OBJECT
public:
    QtFileDownloader();
    ~QtFileDownloader() override;

protected:
    void startAttempt(quint64 attempt, const QUrl& url, int timeoutMs, AttemptSink sink) override;
    void abortAttempt(quint64 attempt) override;

private:
    QNetworkAccessManager m_network;
    std::map<quint64, QPointer<QNetworkReply>> m_replies;
};

} // namespace rt
