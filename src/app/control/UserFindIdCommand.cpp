/*
 * Passes an id search from the notification body on to UserProxy.
 */
#include "app/control/UserFindIdCommand.h"

#include "app/control/NoteReader.h"
#include "app/model/UserProxy.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void UserFindIdCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("UserFindIdCommand"));
    const QStringList list = NoteReader(notification).recordOr<QStringList>({});
    // value() yields an empty string past the end of the list, so a short body still reaches the
    // proxy.
    if (auto proxy = facade().retrieveProxyAs<UserProxy>(UserProxy::NAME))
        proxy->requestFindId(list.value(0), list.value(1), list.value(2));
}

} // namespace zel
