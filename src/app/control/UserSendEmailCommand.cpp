/*
 * Checks the mail kind and picks the proxy's overload with or without an address.
 */
#include "app/control/UserSendEmailCommand.h"

#include "app/control/NoteReader.h"
#include "app/model/UserProxy.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

#include <QVariantList>

namespace zel {

void UserSendEmailCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("UserSendEmailCommand"));
    // [kind] or [kind, e-mail]; the kind as a number.
    const QVariantList list = NoteReader(notification).recordOr<QVariantList>({});
    // An empty list gives an invalid QVariant, which converts to 0, so a missing body stops here
    // too.
    if (list.value(0).toInt() != 1) return;
    auto proxy = facade().retrieveProxyAs<UserProxy>(UserProxy::NAME);
    if (!proxy) return;
    // An empty address counts as none given.
    if (list.size() > 1 && !list.at(1).toString().isEmpty()) proxy->sendEmailPw(list.at(1).toString());
    else proxy->sendEmailPw();
}

} // namespace zel
