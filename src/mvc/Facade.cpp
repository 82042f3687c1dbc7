/*
 * Keeps the run's current facade and routes each notification first to a command made for it, then
 * to the mediators interested in its name. The hashes own proxies and mediators, while the order
 * lists beside them record registration order. Interest lists hold only weak pointers, so delivery
 * locks each one and checks it against the registry before calling it. Handlers may register,
 * remove or send during a delivery, which is why the loops work on copies.
 */
#include "mvc/Facade.h"

#include <algorithm>

namespace mvc {

namespace {
// Never destroyed, like the clock: a view disposed by a static's destructor may still send.
std::shared_ptr<Facade>& current() {
    static auto* facade = new std::shared_ptr<Facade>();
    return *facade;
}

class PlainFacade final : public Facade {};
} // namespace

// Facade names this class as a friend. Facade's constructor is protected, so the fallback instance
// is built through the derived PlainFacade.
class FacadeAccess {
public:
    static std::shared_ptr<Facade> makePlain() { return std::make_shared<PlainFacade>(); }
};

Facade::~Facade() = default;

Facade& Facade::instance() {
    // The reference does not keep the facade alive; a caller that must outlast a reset holds
    // sharedInstance() instead.
    return *sharedInstance();
}

std::shared_ptr<Facade> Facade::sharedInstance() {
    auto& f = current();
    if (!f) f = FacadeAccess::makePlain();
    return f;
}

void Facade::setInstance(std::shared_ptr<Facade> facade) {
    current() = std::move(facade);
}

void Facade::reset() {
    auto f = current();
    // The facade is still installed while it is cleared, so an onRemove that sends or looks
    // something up reaches this one and does not create another.
    if (f) f->clearAll();
    current().reset();
}

void Facade::clearAll() {
    // Copied because removeMediator edits the list. Objects go in reverse order, so A, B, C are
    // removed as C, B, A, and mediators go before proxies so that their onRemove can still find
    // the proxies.
    const auto mediators = m_mediatorOrder;
    for (auto it = mediators.crbegin(); it != mediators.crend(); ++it) removeMediator(*it);
    const auto proxies = m_proxyOrder;
    for (auto it = proxies.crbegin(); it != proxies.crend(); ++it) removeProxy(*it);
    m_commands.clear();
    m_commandOrder.clear();
    m_interests.clear();
}

void Facade::sendNotification(const QString& name, std::any body, const QString& type) {
    notifyObservers(Notification(name, std::move(body), type));
}

void Facade::notifyObservers(const Notification& notification) {
    // Keep this facade alive even if a handler resets the run.
    const auto self = current();
    const QString& name = notification.getName();

    auto factory = m_commands.constFind(name);
    if (factory != m_commands.constEnd()) {
        // Copied out of the hash, since the command may replace or remove its own registration
        // while it runs.
        const CommandFactory make = factory.value();
        if (auto command = make()) command->execute(notification);
    }

    // This copy is taken after the command has run, so a mediator the command registers is
    // included, while one registered by a handler in the loop below is not.
    const auto interested = m_interests.value(name);
    for (const auto& weak : interested) {
        auto mediator = weak.lock();
        if (!mediator) continue;
        // Skip a mediator removed (or replaced under its name) during this delivery.
        auto registered = m_mediators.constFind(mediator->getMediatorName());
        if (registered == m_mediators.constEnd() || registered.value() != mediator) continue;
        mediator->handleNotification(notification);
    }
}

void Facade::registerCommand(const QString& name, CommandFactory factory) {
    // Registering a taken name replaces the factory but keeps its place in the order.
    if (!m_commands.contains(name)) m_commandOrder.append(name);
    m_commands.insert(name, std::move(factory));
}

void Facade::removeCommand(const QString& name) {
    m_commands.remove(name);
    m_commandOrder.removeAll(name);
}

bool Facade::hasCommand(const QString& name) const {
    return m_commands.contains(name);
}

void Facade::registerProxy(std::shared_ptr<Proxy> proxy) {
    if (!proxy) return;
    const QString name = proxy->getProxyName();
    if (const auto held = m_proxies.value(name)) {
        if (held == proxy) return;
        removeProxy(name);
    }
    m_proxies.insert(name, proxy);
    // Both entries are in place before onRegister, so the proxy can already be found by name from
    // there.
    m_proxyOrder.append(name);
    proxy->onRegister();
}

std::shared_ptr<Proxy> Facade::retrieveProxy(const QString& name) const {
    return m_proxies.value(name);
}

std::shared_ptr<Proxy> Facade::removeProxy(const QString& name) {
    // Taken out first, so during onRemove the name is already free.
    auto proxy = m_proxies.take(name);
    m_proxyOrder.removeAll(name);
    if (proxy) proxy->onRemove();
    return proxy;
}

bool Facade::hasProxy(const QString& name) const {
    return m_proxies.contains(name);
}

void Facade::registerMediator(std::shared_ptr<Mediator> mediator) {
    if (!mediator) return;
    const QString name = mediator->getMediatorName();
    if (const auto held = m_mediators.value(name)) {
        if (held == mediator) return;
        removeMediator(name);
    }
    m_mediators.insert(name, mediator);
    m_mediatorOrder.append(name);
    // Interests are read once, at registration; a list that changes later has no effect until the
    // mediator is registered again.
    for (const QString& interest : mediator->listNotificationInterests()) {
        auto& list = m_interests[interest];
        // A name listed twice by one mediator is stored once, otherwise it would handle the same
        // notification twice.
        const bool known = std::any_of(list.begin(), list.end(),
                                       [&](const std::weak_ptr<Mediator>& w) { return w.lock() == mediator; });
        if (!known) list.push_back(mediator);
    }
    mediator->onRegister();
}

std::shared_ptr<Mediator> Facade::retrieveMediator(const QString& name) const {
    return m_mediators.value(name);
}

std::shared_ptr<Mediator> Facade::removeMediator(const QString& name) {
    auto mediator = m_mediators.take(name);
    m_mediatorOrder.removeAll(name);
    if (!mediator) return nullptr;
    // Also drops entries whose mediator has died, and erases names left with no listener.
    for (auto it = m_interests.begin(); it != m_interests.end();) {
        auto& list = it.value();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const std::weak_ptr<Mediator>& w) {
                                      auto m = w.lock();
                                      return !m || m == mediator;
                                  }),
                   list.end());
        it = list.empty() ? m_interests.erase(it) : std::next(it);
    }
    mediator->onRemove();
    return mediator;
}

bool Facade::hasMediator(const QString& name) const {
    return m_mediators.contains(name);
}

} // namespace mvc
