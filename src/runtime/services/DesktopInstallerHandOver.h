#pragma once

#include "runtime/services/InstallerHandOver.h"

namespace rt {

// Opens the package with the desktop's handler for its file type (QDesktopServices), as a double
// click in the file manager would: the system's installer, or whatever the member set for it.
class DesktopInstallerHandOver final : public InstallerHandOver {
public:
    bool open(const QString& packagePath, const QString& versionText) override;
    void quit() override;
};

} // namespace rt
