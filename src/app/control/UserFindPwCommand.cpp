/*
 * Passes a password search from the notification body on to UserProxy.
 */
#include "app/control/UserFindPwCommand.h"

#include "app/control/NoteReader.h"
#include "app/model/UserProxy.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void UserFindPwCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("UserFindPwCommand"));
    const QStringList list = NoteReader(notification).recordOr<QStringList>({});
    // Without a registered proxy the request is dropped silently; missing list entries arrive as
    // empty strings.
    if (auto proxy = facade().retrieveProxyAs<UserProxy>(UserProxy::NAME))
        proxy->requestFindPw(list.value(0), list.value(1), list.value(2), list.value(3));
}

} // namespace zel
