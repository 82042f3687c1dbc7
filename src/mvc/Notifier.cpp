/*
 * Sends through whichever facade is installed at the moment of the call, without storing one.
 */
#include "mvc/Notifier.h"

#include "mvc/Facade.h"

namespace mvc {

void Notifier::sendNotification(const QString& name, std::any body, const QString& type) const {
    Facade::instance().sendNotification(name, std::move(body), type);
}

Facade& Notifier::facade() const {
    return Facade::instance();
}

} // namespace mvc
