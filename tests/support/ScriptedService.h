#pragma once

#include "runtime/services/InProcessHttpTransport.h"

#include <QHash>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

namespace zeltest {

// Stands in for the web service with scripted replies per page, installed as the run's HTTP client
// for the life of the object. Replies come on the run's clock (a 0 ms timer unless delayed).
class ScriptedService {
public:
    using Page = std::function<QByteArray(const rt::HttpRequest&)>;

    ScriptedService() : m_previous(rt::HttpClient::sharedInstance()), transport(std::make_shared<rt::InProcessHttpTransport>()) {
        transport->setFallback([this](const rt::HttpRequest& request) {
            const QString page = QUrl(request.url).fileName();
            QString key = page;
            for (const auto& [name, value] : request.variables)
                if (name == QLatin1String("Cd")) key += QLatin1Char(':') + value;
            requests.append(key);
            rt::HttpResponse response;
            response.outcome = rt::HttpResponse::Outcome::Completed;
            response.status = 200;
            const auto found = m_pages.constFind(key);
            const auto byPage = m_pages.constFind(page);
            if (found != m_pages.constEnd()) response.body = (*found)(request);
            else if (byPage != m_pages.constEnd()) response.body = (*byPage)(request);
            return response;
        });
        rt::HttpClient::setInstance(transport);
    }
    ~ScriptedService() { rt::HttpClient::setInstance(m_previous); }
    ScriptedService(const ScriptedService&) = delete;
    ScriptedService& operator=(const ScriptedService&) = delete;

    // `key` is a page file name, or for the code-table page the name and the group ("CommonCode.aspx:C23").
    void on(const QString& key, Page page) { m_pages.insert(key, std::move(page)); }
    void reply(const QString& key, const QByteArray& body) {
        on(key, [body](const rt::HttpRequest&) { return body; });
    }

    // The variable `name` of the last request to `page`.
    QString lastValue(const QString& page, const QString& name) const {
        const auto& sent = transport->sent();
        for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
            if (QUrl(it->url).fileName() != page) continue;
            for (const auto& [n, v] : it->variables)
                if (n == name) return v;
            return QString();
        }
        return QString();
    }

    QStringList requests; // page (with group) of each answered request, in order

private:
    std::shared_ptr<rt::HttpClient> m_previous;
    QHash<QString, Page> m_pages;

public:
    std::shared_ptr<rt::InProcessHttpTransport> transport;
};

} // namespace zeltest
