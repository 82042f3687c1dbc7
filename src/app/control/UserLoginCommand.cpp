#include "app/control/UserLoginCommand.h"

#include "app/model/UserProxy.h"
#include "app/model/vo/UserLoginData.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void UserLoginCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("UserLoginCommand"));
    const auto* data = notification.bodyAs<UserLoginData>();
    auto proxy = facade().retrieveProxyAs<UserProxy>(UserProxy::NAME);
    if (!data || !proxy) {
        korvane7::Log::send(QStringLiteral("UserLoginCommand: no login data or no accounts proxy"));
        return;
    }
    // The guest id is a setting of the build, not a member's id: the log names it only as the guest.
    korvane7::Log::send(QStringLiteral("id : ") + (data->id == UserLoginData::GUEST ? QStringLiteral("(guest)") : data->id));
    korvane7::Log::send(QStringLiteral("pw : -"));
    proxy->requestLogin(*data);
}

} // namespace zel
