#include "app/ZelFacade.h"

#include "app/consts/StudyView.h"
#include "korvane7/system/Log.h"

namespace zel {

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
    // The study clock's names come every 3000 ms while a study runs; logging them would drown the log.
    if (name != StudyView::TIMER_STOP && name != StudyView::TIMER_START) korvane7::Log::notification(name);
    mvc::Facade::sendNotification(name, std::move(body), type);
}

} // namespace zel
