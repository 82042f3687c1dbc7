#pragma once

#include "korvane7/net/DataStation.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/net/Variable.h"
#include "korvane7/system/Log.h"

#include <QString>
#include <functional>

namespace zel {

// Starts a service request whose reply goes to `owner`, a shared-owned proxy: the pending request
// keeps the proxy alive until it is answered, so a reply after teardown still finds it whole.
template <class T>
void startOwnedRequest(T& owner, const QString& url, const korvane7::Variable& variables,
                       std::function<void(T&, const QString&)> handler, bool post) {
    auto self = owner.template sharedAs<T>();
    if (!self) {
        korvane7::Log::send(T::NAME + QStringLiteral(": not shared-owned, request dropped: ") + url);
        return;
    }
    korvane7::DataSubway::startSubway(
        url, variables,
        [self, handler] {
            const QString reply = korvane7::DataStation::gi().getData();
            handler(*self, reply);
        },
        post ? korvane7::DataSubway::Method::Post : korvane7::DataSubway::Method::Get);
}

} // namespace zel
