#include "app/control/RemoveMvcCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/control/NoteReader.h"
#include "app/control/ScreenTable.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

#include <climits>

namespace zel {

void RemoveMvcCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("RemoveMvcCommand"));
    // The code decides whether the whole app shuts down, so a body that is no code is refused
    // rather than read as NONE.
    const auto given = NoteReader(notification).number();
    if (!given || *given < 0 || *given > static_cast<qint64>(UINT_MAX)) {
        korvane7::Log::send(QStringLiteral("RemoveMvcCommand: no screen code given, nothing torn down"));
        return;
    }
    const auto code = static_cast<unsigned>(*given);
    // A copy: a teardown step may reach the table.
    const QList<ScreenRow> rows = ScreenTable::rows();
    for (const ScreenRow& row : rows) {
        if (code != row.code) tearDown(row, code);
        else if (row.whenSpared) row.whenSpared(*this, code);
    }
    if (code != ContentsType::NONE) return;

    sendNotification(BaseView::DISPOSE);
    mvc::Facade& hub = facade();
    for (const QString& name : ScreenTable::runCommandNames()) hub.removeCommand(name);
    for (const QString& name : ScreenTable::runProxyNames()) hub.removeProxy(name);
}

void RemoveMvcCommand::tearDown(const ScreenRow& row, unsigned code) {
    mvc::Facade& hub = facade();
    if (row.beforeTeardown) row.beforeTeardown(*this, code);
    for (const CommandRegistration& entry : row.commands)
        if (hub.hasCommand(entry.name)) hub.removeCommand(entry.name);
    // A proxy's own teardown runs in its onRemove.
    for (const ProxyRegistration& entry : row.proxies)
        if (hub.hasProxy(entry.name)) hub.removeProxy(entry.name);
    sendNotification(row.disposeNotification);
    for (const MediatorRegistration& entry : row.mediators)
        if (hub.hasMediator(entry.name)) hub.removeMediator(entry.name);
    if (row.afterTeardown) row.afterTeardown(*this, code);
}

} // namespace zel
