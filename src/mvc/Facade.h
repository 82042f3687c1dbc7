#pragma once

#include "mvc/Mediator.h"
#include "mvc/Notification.h"
#include "mvc/Proxy.h"
#include "mvc/SimpleCommand.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace mvc {

// The publish-subscribe hub of a run.
//
// - One command class per notification name; every delivery builds a new command and runs it.
// - Proxies and mediators are registered, found and removed by name. A name holds one object: a
//   second proxy or mediator registered under a taken name replaces the first, which is removed
//   first (its onRemove runs and, for a mediator, it hears nothing more); then the new one is
//   registered (its onRegister runs). Registering the object already held changes nothing.
// - Delivery is synchronous and re-entrant: when sendNotification returns, the command has run and
//   every interested mediator has handled the notification (with whatever it sent meanwhile).
//   The command runs first, then the mediators in the order they were registered. A mediator
//   registered during a delivery does not see that notification; one removed during it is skipped.
//
// There is one facade per run (instance()); an application facade installs itself as the instance.
// Tests call reset() between cases.
class Facade {
public:
    using CommandFactory = std::function<std::shared_ptr<SimpleCommand>()>;

    virtual ~Facade();

    static Facade& instance();
    static void setInstance(std::shared_ptr<Facade> facade);
    static std::shared_ptr<Facade> sharedInstance();
    // Removes every registration of the current facade and drops it.
    static void reset();

    virtual void sendNotification(const QString& name, std::any body = {}, const QString& type = {});
    void notifyObservers(const Notification& notification);

    template <class C>
    void registerCommand(const QString& name) {
        registerCommand(name, [] { return std::make_shared<C>(); });
    }
    void registerCommand(const QString& name, CommandFactory factory);
    void removeCommand(const QString& name);
    bool hasCommand(const QString& name) const;

    void registerProxy(std::shared_ptr<Proxy> proxy);
    std::shared_ptr<Proxy> retrieveProxy(const QString& name) const;
    template <class T>
    std::shared_ptr<T> retrieveProxyAs(const QString& name) const {
        return std::dynamic_pointer_cast<T>(retrieveProxy(name));
    }
    std::shared_ptr<Proxy> removeProxy(const QString& name);
    bool hasProxy(const QString& name) const;

    void registerMediator(std::shared_ptr<Mediator> mediator);
    std::shared_ptr<Mediator> retrieveMediator(const QString& name) const;
    template <class T>
    std::shared_ptr<T> retrieveMediatorAs(const QString& name) const {
        return std::dynamic_pointer_cast<T>(retrieveMediator(name));
    }
    std::shared_ptr<Mediator> removeMediator(const QString& name);
    bool hasMediator(const QString& name) const;

    // Registration order, for inspection.
    QStringList commandNames() const { return m_commandOrder; }
    QStringList proxyNames() const { return m_proxyOrder; }
    QStringList mediatorNames() const { return m_mediatorOrder; }

protected:
    Facade() = default;
    friend class FacadeAccess;

private:
    void clearAll();

    QHash<QString, CommandFactory> m_commands;
    QStringList m_commandOrder;
    QHash<QString, std::shared_ptr<Proxy>> m_proxies;
    QStringList m_proxyOrder;
    QHash<QString, std::shared_ptr<Mediator>> m_mediators;
    QStringList m_mediatorOrder;
    QHash<QString, std::vector<std::weak_ptr<Mediator>>> m_interests;
};

} // namespace mvc
