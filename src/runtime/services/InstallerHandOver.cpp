/*
 * Gives access to the current hand-over in a ServiceSlot, whose factory makes a
 * DesktopInstallerHandOver. The reference from instance owns nothing, so code that must outlast a
 * setInstance holds the pointer from sharedInstance.
 */
#include "runtime/services/InstallerHandOver.h"

#include "runtime/services/DesktopInstallerHandOver.h"
#include "runtime/services/ServiceSlot.h"

namespace rt {

InstallerHandOver& InstallerHandOver::instance() {
    return *sharedInstance();
}

std::shared_ptr<InstallerHandOver> InstallerHandOver::sharedInstance() {
    return ServiceSlot<InstallerHandOver>::get([] { return std::make_shared<DesktopInstallerHandOver>(); });
}

void InstallerHandOver::setInstance(std::shared_ptr<InstallerHandOver> handOver) {
    ServiceSlot<InstallerHandOver>::set(std::move(handOver));
}

} // namespace rt
