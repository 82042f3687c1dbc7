/*
 * Posts a JSON record and, when isEventUp is set, reports the result as an event. send builds the
 * address and body and hands them to the installed poster, or to the Qt one when none is set.
 * Either poster gets the same completion function, which turns the result into a log line and an
 * event.
 */
#include "korvane7/firebase/FirebaseUploader.h"

#include "korvane7/firebase/FirebaseDownloader.h"
#include "korvane7/system/Log.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <memory>

namespace korvane7 {

namespace {
void postWithQt(const QString& url, const QByteArray& json, std::function<void(bool)> done) {
    // Owned by the application object, so it goes with the run.
    static QPointer<QNetworkAccessManager> network;
    // The pointer turns null when the application object deletes the manager, so a later post
    // makes a new one.
    if (!network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(15000);
    QNetworkReply* reply = network->post(request, json);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        // A reply of status 500 sets an error but has a status code, so it counts as arrived; a
        // failure without a status, such as a refused connection, gives false.
        done(reply->error() == QNetworkReply::NoError || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
        // Deletion is deferred because the reply is still emitting its signal here.
        reply->deleteLater();
    });
}

FirebaseUploader::Poster& poster() {
    static FirebaseUploader::Poster p;
    return p;
}
} // namespace

void FirebaseUploader::setPoster(Poster p) { poster() = std::move(p); }

void FirebaseUploader::init(const QString& base, const QString& path, bool eventUp) {
    mainKey = base;
    subKey = path;
    isEventUp = eventUp;
}

void FirebaseUploader::send(const QJsonObject& record, const QString& url) {
    if (url.isEmpty() && mainKey.isEmpty())
        return;
    // A given url is used as it stands, without the ".json?" ending or the key.
    const QString address = url.isEmpty() ? FirebaseDownloader::address(mainKey, subKey) : url;
    Log::blank();
    Log::send(QStringLiteral("url : ") + FirebaseDownloader::loggedAddress(address));
    Log::blank();
    const QByteArray body = QJsonDocument(record).toJson(QJsonDocument::Compact);
    std::weak_ptr<const void> alive = lifeToken();
    // The token is tested before `this` is used, as a post can end after the uploader is gone.
    auto done = [this, alive](bool ok) {
        if (alive.expired())
            return;
        Log::send(ok ? QStringLiteral("send ok") : QStringLiteral("io error"));
        if (isEventUp)
            dispatchEvent(ok ? EVENT_OK : EVENT_IO_ERROR);
    };
    if (poster())
        poster()(address, body, std::move(done));
    else
        postWithQt(address, body, std::move(done));
}

} // namespace korvane7
