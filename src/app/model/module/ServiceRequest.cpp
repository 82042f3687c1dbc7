/*
 * Collects a request's page, variables and method, then hands them to the request layer. The
 * setters return the request itself so that calls chain, and nothing goes out before start(),
 * which both send() and sendUnowned() end in. start() works from a copy of the variables and
 * passes the reply to the handler it was given.
 */
#include "app/model/module/ServiceRequest.h"

#include "korvane7/net/DataStation.h"
#include "korvane7/system/Log.h"

namespace zel {
ServiceRequest::ServiceRequest(QString page) : m_page(std::move(page)) {}

ServiceRequest& ServiceRequest::set(const QString& name, const QVariant& value) {
    m_variables.setValue(name, value);
    return *this;
}

ServiceRequest& ServiceRequest::dated() {
    m_dated = true;
    return *this;
}

ServiceRequest& ServiceRequest::post() {
    m_method = Method::Post;
    return *this;
}

ServiceRequest& ServiceRequest::maskInLog(const QString& name) {
    m_variables.maskInLog(name);
    return *this;
}

korvane7::Variable ServiceRequest::variables() const {
    korvane7::Variable out = m_variables;
    // The date goes into the copy, so it is taken at sending, and starting the same request again
    // does not find an old one among the stored variables.
    if (m_dated) out.addDate();
    return out;
}

void ServiceRequest::start(std::function<void(const ServiceReply&)> onReply) const {
    korvane7::DataSubway::startSubway(
        m_page, variables(),
        [onReply = std::move(onReply)] {
            // The one reply slot is read first thing, whoever handles the reply.
            const ServiceReply reply(korvane7::DataStation::gi().getData());
            // An empty handler is allowed here; calling an empty std::function would throw.
            if (onReply) onReply(reply);
        },
        m_method);
}

void ServiceRequest::sendUnowned(std::function<void(const ServiceReply&)> handler) const {
    start(std::move(handler));
}

void ServiceRequest::dropUnowned() const {
    korvane7::Log::send(QStringLiteral("request not sent, its owner is not shared-owned: ") + m_page);
}

void ServiceRequest::dropLate(const QString& page) {
    korvane7::Log::send(QStringLiteral("reply dropped, its owner is gone: ") + page);
}

} // namespace zel
