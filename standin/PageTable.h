#pragma once

#include "ServiceReply.h"
#include "ServiceRequest.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace standin {

class PageContext;
class RepeatGuard;

// The service's pages by file name ("LoginCertify.aspx"), each a handler from the request's
// variables to its reply. The HTTP server and the in-process test transport both dispatch through it.
//
// A page is a write unless it is added as `Repeats::RunAgain`: with a repeat guard set, a repeated
// request of a write (the same "RequestId" from the same member) gets the reply of the first one
// and is not applied again. So a new page that changes something needs nothing more than `add`;
// pages that only read (or whose second run is harmless, as a login) say so.
class PageTable {
public:
    using Handler = std::function<ServiceReply(const ServiceRequest&)>;
    using ContextHandler = ServiceReply (*)(PageContext&, const ServiceRequest&);

    enum class Repeats {
        AnswerFirstReply, // a write: applied once, its repeats get the first reply
        RunAgain,         // a read: every request runs the page
    };

    void add(const QString& page, Handler handler, Repeats repeats = Repeats::AnswerFirstReply);
    void add(const QString& page, PageContext& context, ContextHandler handler, Repeats repeats = Repeats::AnswerFirstReply);
    void setRepeatGuard(RepeatGuard* guard) { m_guard = guard; }
    bool has(const QString& page) const { return m_pages.contains(page); }
    bool isWrite(const QString& page) const;
    // The page's reply; 404 for a page that is not served.
    ServiceReply call(const QString& page, const ServiceRequest& request) const;
    QStringList pages() const;

private:
    struct Page {
        Handler handler;
        Repeats repeats;
    };
    ServiceReply run(const QString& page, const Handler& handler, const ServiceRequest& request) const;

    QHash<QString, Page> m_pages;
    RepeatGuard* m_guard = nullptr;
};

} // namespace standin
