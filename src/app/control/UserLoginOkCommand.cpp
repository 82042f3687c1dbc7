/*
 * Settles the member's identity in ZelCtrl after a login, then asks SystemProxy for the point
 * table.
 */
#include "app/control/UserLoginOkCommand.h"

#include "app/control/NoteReader.h"
#include "app/model/DBProxy.h"
#include "app/model/SystemProxy.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void UserLoginOkCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("UserLoginOkCommand"));
    ZelCtrl& ctrl = ZelCtrl::gi();
    // The index already held is the fallback when the body gives no number.
    ctrl.memIdx = NoteReader(notification).int64Or(ctrl.memIdx);
    // With an empty id, lastLoginId keeps the id of the earlier login.
    if (!ctrl.memId.isEmpty()) {
        if (auto db = facade().retrieveProxyAs<DBProxy>(DBProxy::NAME)) db->insertIdLog(ctrl.memId);
        ctrl.lastLoginId = ctrl.memId;
    }
    if (auto system = facade().retrieveProxyAs<SystemProxy>(SystemProxy::NAME)) system->requesPointTable();
    else korvane7::Log::send(QStringLiteral("UserLoginOkCommand: no SystemProxy, the session is not read"));
}

} // namespace zel
