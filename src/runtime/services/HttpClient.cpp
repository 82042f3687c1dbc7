/*
 * Holds what the HTTP clients share: access to the current client in a ServiceSlot, whose factory
 * makes a QtHttpClient, the check of an address, and the guarded call of the reply callback.
 */
#include "runtime/services/HttpClient.h"

#include "runtime/core/Guarded.h"
#include "runtime/core/OwnerRef.h"
#include "runtime/services/QtHttpClient.h"
#include "runtime/services/ServiceSlot.h"

#include <QUrl>

namespace rt {

HttpClient& HttpClient::instance() {
    return *sharedInstance();
}

std::shared_ptr<HttpClient> HttpClient::sharedInstance() {
    return ServiceSlot<HttpClient>::get([] { return std::make_shared<QtHttpClient>(); });
}

void HttpClient::setInstance(std::shared_ptr<HttpClient> client) {
    ServiceSlot<HttpClient>::set(std::move(client));
}

QString HttpClient::refusalReason(const HttpRequest& request) {
    const QUrl url(request.url, QUrl::StrictMode);
    if (!url.isValid()) return QStringLiteral("invalid address");
    const QString scheme = url.scheme().toLower();
    // A relative address such as "page.html" parses as valid but has an empty scheme, so it is
    // refused here.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QStringLiteral("unsupported scheme");
    if (url.host().isEmpty()) return QStringLiteral("no host");
    return {};
}

void HttpClient::deliver(const Callback& done, const OwnerRef& owner, const HttpResponse& response) {
    if (!done) return;
    // Declared outside the guarded call so that what the pin holds lasts until the callback has
    // returned.
    std::shared_ptr<const void> hold;
    if (!owner.pin(hold)) return;
    runGuarded("HTTP reply handler", [&] { done(response); });
}

} // namespace rt
