#pragma once

#include <QString>
#include <any>

namespace mvc {

// A named message with an optional body of any type and an optional type text.
class Notification {
public:
    explicit Notification(QString name, std::any body = {}, QString type = {})
        : m_name(std::move(name)), m_body(std::move(body)), m_type(std::move(type)) {}

    const QString& getName() const { return m_name; }
    const std::any& getBody() const { return m_body; }
    const QString& getType() const { return m_type; }
    bool hasBody() const { return m_body.has_value(); }

    // The body as T, or nullptr when it is absent or of another type.
    template <class T>
    const T* bodyAs() const { return std::any_cast<T>(&m_body); }
    // The body as T, or `fallback` when it is absent or of another type.
    template <class T>
    T bodyOr(T fallback) const {
        const T* p = bodyAs<T>();
        return p ? *p : fallback;
    }

private:
    QString m_name;
    std::any m_body;
    QString m_type;
};

} // namespace mvc
