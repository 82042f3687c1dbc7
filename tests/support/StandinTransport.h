#pragma once

#include "runtime/services/HttpClient.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "standin/StandinService.h"

#include <QHash>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

namespace zeltest {

// Plugs the stand-in's pages into the runtime's in-process transport: a request to the service's
// base address is answered by the page handlers (no port, no sleeping; replies come on the run's
// clock), and the session cookie that the login sets goes with every later request, as with the
// app's real client. Faults (failures, delays, dropped replies) are injected on transport().
// Requests to any other address end as network failures.
class StandinTransport {
public:
    explicit StandinTransport(standin::StandinService& service, QString base = QStringLiteral(ZEL_SERVICE_BASE))
        : m_base(std::move(base)), m_cookies(std::make_shared<QHash<QString, QString>>()),
          m_transport(std::make_shared<rt::InProcessHttpTransport>()) {
        m_transport->setFallback([&service, base = m_base, cookies = m_cookies](const rt::HttpRequest& request) {
            rt::HttpResponse response;
            if (!request.url.startsWith(base)) {
                response.outcome = rt::HttpResponse::Outcome::NetworkFailure;
                response.error = QStringLiteral("no stand-in at this address");
                return response;
            }
            const standin::ServiceReply reply = service.handle(toServiceRequest(request, *cookies));
            keepCookies(reply.setCookies, *cookies);
            response.outcome = rt::HttpResponse::Outcome::Completed;
            response.status = reply.status;
            response.body = reply.body;
            return response;
        });
    }

    const std::shared_ptr<rt::InProcessHttpTransport>& transport() const { return m_transport; }
    // Makes this the run's HTTP client (HttpClient::instance()).
    void install() const { rt::HttpClient::setInstance(m_transport); }
    // Forgets the session, as a fresh device would.
    void clearCookies() { m_cookies->clear(); }
    const QHash<QString, QString>& cookies() const { return *m_cookies; }

    // Keeps the name=value pair of each Set-Cookie value, as a browser would for the next request.
    static void keepCookies(const QList<QByteArray>& setCookies, QHash<QString, QString>& cookies) {
        for (const QByteArray& cookie : setCookies) {
            const QByteArray pair = cookie.left(cookie.indexOf(';'));
            const qsizetype eq = pair.indexOf('=');
            if (eq > 0)
                cookies.insert(QString::fromLatin1(pair.left(eq)), QString::fromLatin1(pair.mid(eq + 1)));
        }
    }

    // The stand-in's view of a request: its path, method, query and form variables, and cookies.
    static standin::ServiceRequest toServiceRequest(const rt::HttpRequest& request, const QHash<QString, QString>& cookies) {
        const QUrl url(request.url);
        standin::ServiceRequest out;
        out.path = url.path();
        out.method = request.method == rt::HttpRequest::Method::Post ? QStringLiteral("POST") : QStringLiteral("GET");
        for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            out.variables.insert(name, value);
        for (const auto& [name, value] : request.variables)
            out.variables.insert(name, value);
        out.cookies = cookies;
        return out;
    }

private:
    QString m_base;
    std::shared_ptr<QHash<QString, QString>> m_cookies;
    std::shared_ptr<rt::InProcessHttpTransport> m_transport;
};

} // namespace zeltest
