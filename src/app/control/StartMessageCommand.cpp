/*
 * Passes the request straight on to SystemProxy; with no such proxy registered, nothing happens.
 */
#include "app/control/StartMessageCommand.h"

#include "app/model/SystemProxy.h"
#include "mvc/Facade.h"

namespace zel {

void StartMessageCommand::execute(const mvc::Notification&) {
    if (auto system = facade().retrieveProxyAs<SystemProxy>(SystemProxy::NAME)) system->requestMessage();
}

} // namespace zel
