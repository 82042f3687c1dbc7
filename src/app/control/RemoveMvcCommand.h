#pragma once

#include "mvc/Notification.h"
#include "mvc/SimpleCommand.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace mvc {
class Proxy;
}

namespace zel {

// Tears down everything of every screen but the one about to be built (body: its ContentsType code)
// and leaves the shell's key mode for it. NONE also shuts the shell and the run's own registrations
// down. Within every screen part the order is: commands, proxy, dispose notification, mediator.
class RemoveMvcCommand : public mvc::SimpleCommand {
public:
    // One screen's registrations, spared by exactly one code.
    struct ScreenPart {
        unsigned sparedBy;
        QStringList commands;
        QString proxy;
        QString disposeNotification;
        QString mediator;
    };
    // The eight screen parts in teardown order.
    static const std::vector<ScreenPart>& screenParts();
    // The commands InitCommand registers for the whole run, in the order the shut-down removes them.
    static QStringList runCommands();
    static QStringList runProxies();

    // The study proxy uploads what it still buffers when it goes; the study engine installs this
    // (it receives the registered proxy just before it is removed).
    static std::function<void(mvc::Proxy&)>& studyProxyDispose();

    void execute(const mvc::Notification& notification) override;

private:
    void tearDown(const ScreenPart& part, unsigned code);
};

} // namespace zel
