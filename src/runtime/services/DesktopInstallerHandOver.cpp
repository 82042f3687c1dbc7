/*
 * Hands an existing package file to the desktop and, as a separate call, ends the application's
 * event loop.
 */
#include "runtime/services/DesktopInstallerHandOver.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace rt {

bool DesktopInstallerHandOver::open(const QString& packagePath, const QString& versionText) {
    const QFileInfo package(packagePath);
    // A missing path or a folder is refused before the desktop is asked.
    if (!package.isFile()) return false;
    qInfo("installer: opening %s (version %s)", qPrintable(package.absoluteFilePath()), qPrintable(versionText));
    return QDesktopServices::openUrl(QUrl::fromLocalFile(package.absoluteFilePath()));
}

void DesktopInstallerHandOver::quit() {
    QCoreApplication::quit();
}

} // namespace rt
