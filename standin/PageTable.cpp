#include "PageTable.h"

#include <QtDebug>
#include <algorithm>
#include <exception>

namespace standin {

void PageTable::add(const QString& page, Handler handler) {
    m_handlers.insert(page, std::move(handler));
}

void PageTable::add(const QString& page, PageContext& context, ContextHandler handler) {
    add(page, [&context, handler](const ServiceRequest& request) { return handler(context, request); });
}

ServiceReply PageTable::call(const QString& page, const ServiceRequest& request) const {
    const auto it = m_handlers.constFind(page);
    if (it == m_handlers.cend())
        return ServiceReply::notFound();
    try {
        return it.value()(request);
    } catch (const std::exception& e) {
        // Handlers answer their own failures; this only keeps a slip from taking the server down.
        qWarning().noquote() << "standin:" << page << "failed:" << e.what();
        return ServiceReply::httpStatus(500, QStringLiteral("Internal Server Error"));
    }
}

QStringList PageTable::pages() const {
    QStringList names = m_handlers.keys();
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace standin
