/*
 * Logs a sign-up with its personal fields masked, then hands the whole list to UserProxy.
 */
#include "app/control/UserJoinCommand.h"

#include "app/control/NoteReader.h"
#include "app/model/UserProxy.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void UserJoinCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("UserJoinCommand"));
    const QStringList list = NoteReader(notification).recordOr<QStringList>({});
    // An empty value stays empty, so the log still shows whether one was given; the fixed-length
    // mask does not reveal the length of the others.
    const auto masked = [](const QString& value) { return value.isEmpty() ? value : QStringLiteral("******"); };
    korvane7::Log::send(QStringLiteral("id : ") + list.value(0));
    korvane7::Log::send(QStringLiteral("email : ") + masked(list.value(2)));
    korvane7::Log::send(QStringLiteral("recommend : ") + list.value(3));
    korvane7::Log::send(QStringLiteral("hp : ") + masked(list.value(4)));
    if (auto proxy = facade().retrieveProxyAs<UserProxy>(UserProxy::NAME)) proxy->requestJoin(list);
}

} // namespace zel
