#pragma once

#include "ServiceReply.h"
#include "ServiceRequest.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace standin {

class PageContext;

// The service's pages by file name ("LoginCertify.aspx"), each a handler from the request's
// variables to its reply. The HTTP server and the in-process test transport both dispatch through it.
class PageTable {
public:
    using Handler = std::function<ServiceReply(const ServiceRequest&)>;

    using ContextHandler = ServiceReply (*)(PageContext&, const ServiceRequest&);

    void add(const QString& page, Handler handler);
    void add(const QString& page, PageContext& context, ContextHandler handler);
    bool has(const QString& page) const { return m_handlers.contains(page); }
    // The page's reply; 404 for a page that is not served.
    ServiceReply call(const QString& page, const ServiceRequest& request) const;
    QStringList pages() const;

private:
    QHash<QString, Handler> m_handlers;
};

} // namespace standin
