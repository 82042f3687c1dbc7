/*
 * Maps page names to handlers and runs them. `call` looks up the page, sends writes through the
 * repeat guard if one is set and runs everything else directly. Both routes end in `run`, which
 * turns a standard exception into a 500 reply.
 */
#include "PageTable.h"

#include "RepeatGuard.h"

#include <QtDebug>
#include <algorithm>
#include <exception>

namespace standin {

// Adding a name again replaces its earlier handler and repeat mode.
void PageTable::add(const QString& page, Handler handler, Repeats repeats) {
    m_pages.insert(page, Page{std::move(handler), repeats});
}

void PageTable::add(const QString& page, PageContext& context, ContextHandler handler, Repeats repeats) {
    // The context is captured by reference, so it must outlive the table.
    add(page, [&context, handler](const ServiceRequest& request) { return handler(context, request); }, repeats);
}

bool PageTable::isWrite(const QString& page) const {
    const auto it = m_pages.constFind(page);
    return it != m_pages.cend() && it->repeats == Repeats::AnswerFirstReply;
}

ServiceReply PageTable::call(const QString& page, const ServiceRequest& request) const {
    const auto it = m_pages.constFind(page);
    if (it == m_pages.cend())
        return ServiceReply::notFound();
    const Handler& handler = it->handler;
    if (!m_guard || it->repeats == Repeats::RunAgain)
        return run(page, handler, request);
    // The guard receives the run as a callback, so it decides whether the handler runs; exceptions
    // are already replies by the time they reach it.
    return m_guard->run(page, request, [&] { return run(page, handler, request); });
}

ServiceReply PageTable::run(const QString& page, const Handler& handler, const ServiceRequest& request) const {
    try {
        return handler(request);
    } catch (const std::exception& e) {
        // Handlers answer their own failures; this only keeps a slip from taking the server down.
        qWarning().noquote() << "standin:" << page << "failed:" << e.what();
        return ServiceReply::httpStatus(500, QStringLiteral("Internal Server Error"));
    }
}

QStringList PageTable::pages() const {
    QStringList names = m_pages.keys();
    // Hash order is arbitrary; sorting makes the list stable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace standin
