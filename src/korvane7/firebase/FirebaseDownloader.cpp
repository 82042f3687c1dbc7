/*
 * Reads a JSON text over HTTP and announces it with an event. init stores the two address parts
 * and getData sends the request; the reply is put in json before EVENT_OK goes out, so a listener
 * can read it at once. A failed read is only logged, sends no event and leaves the earlier json in
 * place.
 */
#include "korvane7/firebase/FirebaseDownloader.h"

#include "korvane7/consts/Settings.h"
#include "korvane7/system/Log.h"

#include <QRegularExpression>
#include <QUrl>

namespace korvane7 {

FirebaseDownloader::~FirebaseDownloader() {
    // Call ids are the client's own: cancelling on whatever client is current now could stop
    // another caller's request.
    if (m_call != 0 && m_client)
        m_client->cancel(m_call);
}

void FirebaseDownloader::init(const QString& base, const QString& path) {
    mainKey = base;
    subKey = path;
}

QString FirebaseDownloader::address(const QString& base, const QString& path) {
    QString url = base + path + QStringLiteral(".json?");
    const QString key = QString::fromUtf8(Settings::FIREBASE_KEY);
    // Percent-encoding keeps an "&" in the key from ending the value early; loggedAddress relies
    // on this, as its mask stops at the first "&".
    if (!key.isEmpty())
        url += QStringLiteral("auth=") + QString::fromUtf8(QUrl::toPercentEncoding(key));
    return url;
}

QString FirebaseDownloader::loggedAddress(const QString& address) {
    QString shown = address;
    shown.replace(QRegularExpression(QStringLiteral("auth=[^&]*")), QStringLiteral("auth=****"));
    return shown;
}

void FirebaseDownloader::getData() {
    if (mainKey.isEmpty())
        return;
    rt::HttpRequest request;
    request.url = address(mainKey, subKey);
    Log::blank();
    Log::send(QStringLiteral("url : ") + loggedAddress(request.url));
    Log::blank();
    if (m_call != 0 && m_client)
        m_client->cancel(m_call); // a newer read replaces a pending one
    m_client = rt::HttpClient::sharedInstance();
    m_call = m_client->send(
        request,
        [this](const rt::HttpResponse& response) {
            // Cleared before the event, so a listener that starts another read does not cancel
            // this finished call.
            m_call = 0;
            if (!response.completed()) {
                Log::send(QStringLiteral("io error"));
                return;
            }
            Log::send(QStringLiteral("request ok!"));
            json = response.text();
            dispatchEvent(EVENT_OK);
        },
        this);
}

} // namespace korvane7
