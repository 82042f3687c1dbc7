#include "app/control/InitCommand.h"

#include "app/Zel.h"
#include "app/control/ScreenTable.h"
#include "app/model/SystemProxy.h"
#include "app/view/shell/BaseMediator.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void InitCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("InitCommand"));
    mvc::Facade& f = facade();
    // The run's commands and the screens' start commands, then the run's proxies (ScreenTable).
    ScreenTable::registerRun(f);
    // The root shell puts its view on the document.
    if (auto document = notification.bodyOr<std::shared_ptr<Zel>>(nullptr))
        f.registerMediator(std::make_shared<BaseMediator>(document));
    else
        korvane7::Log::send(QStringLiteral("InitCommand: INIT came without the document; no shell"));
    if (auto system = f.retrieveProxyAs<SystemProxy>(SystemProxy::NAME)) system->requestPopupCode();
}

} // namespace zel
