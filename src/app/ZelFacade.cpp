#include "app/ZelFacade.h"

#include "korvane7/system/Log.h"

namespace zel {

namespace {
// The study clock's names come every 3000 ms while a study runs; logging them would drown the log.
const QString TIMER_STOP = QStringLiteral("TIMER_STOP");
const QString TIMER_START = QStringLiteral("TIMER_START");
} // namespace

struct ZelFacade::Token {};

ZelFacade::ZelFacade(const Token&) {}

ZelFacade& ZelFacade::gi() {
    auto current = std::dynamic_pointer_cast<ZelFacade>(mvc::Facade::sharedInstance());
    if (!current) {
        current = std::make_shared<ZelFacade>(Token{});
        mvc::Facade::setInstance(current);
    }
    return *current;
}

void ZelFacade::sendNotification(const QString& name, std::any body, const QString& type) {
    if (name != TIMER_STOP && name != TIMER_START) korvane7::Log::notification(name);
    mvc::Facade::sendNotification(name, std::move(body), type);
}

} // namespace zel
