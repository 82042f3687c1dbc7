#pragma once

#include "mvc/Notifier.h"

#include <QString>
#include <any>

namespace mvc {

// A model-side object registered by name: it calls the service and reports by notification.
class Proxy : public Notifier {
public:
    explicit Proxy(QString name, std::any data = {}) : m_name(std::move(name)), m_data(std::move(data)) {}

    const QString& getProxyName() const { return m_name; }
    const std::any& getData() const { return m_data; }
    void setData(std::any data) { m_data = std::move(data); }

    virtual void onRegister() {}
    virtual void onRemove() {}

private:
    QString m_name;
    std::any m_data;
};

} // namespace mvc
