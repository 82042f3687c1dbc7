/*
 * Looks up the body and SystemProxy, then picks one proxy request by the body's type.
 */
#include "app/control/CommonRequestCommand.h"

#include "app/model/SystemProxy.h"
#include "app/model/vo/CommonRequestData.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void CommonRequestCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("CommonRequestCommand"));
    const auto* data = notification.bodyAs<CommonRequestData>();
    auto proxy = facade().retrieveProxyAs<SystemProxy>(SystemProxy::NAME);
    // Both pointers are checked before data->type is read; a missing body or proxy ends the
    // command here with no further log line.
    if (!data || !proxy) return;
    switch (data->type) {
    case CommonRequestData::AIM: proxy->requesSetAim(*data); break;
    case CommonRequestData::BUG_REPORT: proxy->requesBugReport(*data); break;
    case CommonRequestData::SETTING_STATE: proxy->requestSaveSettingState(*data); break;
    default: break;
    }
}

} // namespace zel
