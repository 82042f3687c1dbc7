#pragma once

#include "runtime/core/OwnerRef.h"
#include "runtime/services/HttpClient.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <map>

class QNetworkReply;
class QNetworkCookieJar;

namespace rt {

// The HTTP client of the app, on Qt's network stack. One cookie jar per client, so a session cookie
// the service sets at login goes with every later request to it. Outcomes arrive on Qt signals.
class QtHttpClient final : public QObject, public HttpClient {
    Q_OBJECT
public:
    explicit QtHttpClient(QObject* parent = nullptr);
    ~QtHttpClient() override;

    HttpCallId send(const HttpRequest& request, Callback done, const Trackable* owner = nullptr) override;
    void cancel(HttpCallId id) override;

    int pendingCount() const { return static_cast<int>(m_pending.size()); }

private:
    struct Pending {
        QPointer<QNetworkReply> reply; // null for a refusal waiting to be reported
        Callback done;
        OwnerRef owner;
    };
    void onFinished(HttpCallId id);
    void reportRefusal(HttpCallId id, const QString& reason);

    QNetworkAccessManager m_network;
    std::map<HttpCallId, Pending> m_pending;
    HttpCallId m_nextId = 1;
};

} // namespace rt
