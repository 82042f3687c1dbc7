/*
 * Passes an address already checked by the base to QDesktopServices.
 */
#include "runtime/services/DesktopBrowser.h"

#include <QDesktopServices>

namespace rt {

bool DesktopBrowser::launch(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

} // namespace rt
