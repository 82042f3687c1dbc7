#include "app/view/kit/AppMediator.h"

namespace zel {

void AppMediator::on(const QString& notification, Handler handler) {
    if (!m_routes.contains(notification)) m_order.append(notification);
    m_routes.insert(notification, std::move(handler));
}

void AppMediator::on(const QString& notification, std::function<void()> handler) {
    on(notification, Handler([handler = std::move(handler)](const NoteReader&) {
           if (handler) handler();
       }));
}

void AppMediator::listen(const QString& notification) {
    on(notification, Handler());
}

void AppMediator::handleNotification(const mvc::Notification& notification) {
    const auto route = m_routes.constFind(notification.getName());
    if (route == m_routes.cend() || !route.value()) return;
    // A copy: the handler may route again or be the last thing holding captured state.
    const Handler handler = route.value();
    handler(NoteReader(notification));
}

} // namespace zel
