#pragma once

#include "mvc/Notification.h"
#include "mvc/Notifier.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace mvc {

// A view-side object registered by name: it owns a view component, lists the notification names it
// is interested in and handles each of them.
class Mediator : public Notifier {
public:
    explicit Mediator(QString name, std::shared_ptr<void> viewComponent = {})
        : m_name(std::move(name)), m_viewComponent(std::move(viewComponent)) {}

    const QString& getMediatorName() const { return m_name; }
    const std::shared_ptr<void>& getViewComponent() const { return m_viewComponent; }
    void setViewComponent(std::shared_ptr<void> view) { m_viewComponent = std::move(view); }
    template <class T>
    std::shared_ptr<T> viewAs() const { return std::static_pointer_cast<T>(m_viewComponent); }

    virtual QStringList listNotificationInterests() const { return {}; }
    virtual void handleNotification(const Notification&) {}
    virtual void onRegister() {}
    virtual void onRemove() {}

private:
    QString m_name;
    std::shared_ptr<void> m_viewComponent;
};

} // namespace mvc
