#pragma once

#include "app/model/module/ServiceReply.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/net/Variable.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

namespace zel {

// Whether a pending reply keeps its owner alive.
enum class ReplyOwner {
    // The request holds the owner until the reply is handled: a proxy whose reply must be saved
    // even after its screen was left (uploads, the session chain).
    Kept,
    // The request holds the owner weakly: once the owner is gone the reply is read and dropped
    // (views, loads that mean nothing once the screen is left).
    DroppedWhenGone,
};

// One request to the web service for a proxy or a view, on the request layer (korvane7::DataSubway:
// logging with secrets masked, retries, the loading overlay, one callback, failures caught).
//
//     ServiceRequest(UrlList::COMMON_CODE).set("Cd", group).dated()
//         .send(*this, ReplyOwner::Kept, [](SystemProxy& self, const ServiceReply& reply) {
//             self.responsePopupCode(reply["Table"]);
//         });
//
// The owner is the proxy or view itself (shared-owned; one that is not is logged and the request is
// not sent). The handler runs with the owner and the reply, in the turn the reply arrives.
class ServiceRequest {
public:
    using Method = korvane7::DataSubway::Method;

    explicit ServiceRequest(QString page);

    ServiceRequest& set(const QString& name, const QVariant& value);
    // The cache-defeating date variable ("dummy", the time in epoch milliseconds), added after the
    // other variables when the request is sent, as every dated page asks.
    ServiceRequest& dated();
    ServiceRequest& post();
    // One more variable of this request kept out of the log (see Variable::maskInLog).
    ServiceRequest& maskInLog(const QString& name);

    const QString& page() const { return m_page; }
    korvane7::Variable variables() const;
    Method method() const { return m_method; }

    template <class T, class Handler>
    void send(T& owner, ReplyOwner mode, Handler handler) const {
        auto self = owner.template sharedAs<T>();
        if (!self) {
            dropUnowned();
            return;
        }
        if (mode == ReplyOwner::Kept) {
            start([self, handler = std::move(handler)](const ServiceReply& reply) { handler(*self, reply); });
            return;
        }
        std::weak_ptr<T> weak = self;
        start([weak, handler = std::move(handler), page = m_page](const ServiceReply& reply) {
            if (auto alive = weak.lock()) handler(*alive, reply);
            else dropLate(page);
        });
    }
    // A request whose reply nobody waits for (a report, a setting); a handler is optional.
    void sendUnowned(std::function<void(const ServiceReply&)> handler = {}) const;

private:
    void start(std::function<void(const ServiceReply&)> onReply) const;
    void dropUnowned() const;
    static void dropLate(const QString& page);

    QString m_page;
    korvane7::Variable m_variables;
    Method m_method = Method::Get;
    bool m_dated = false;
};

} // namespace zel
