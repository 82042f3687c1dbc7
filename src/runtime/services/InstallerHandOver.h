#pragma once

#include <QString>
#include <memory>

namespace rt {

// Where the app's self-update ends: a checked installer package is handed to the system, and the
// app leaves so that the installer can replace it. The app uses the desktop's own handler for the
// package's file type (DesktopInstallerHandOver); tests install RecordingInstallerHandOver, which
// starts nothing and stays.
class InstallerHandOver {
public:
    virtual ~InstallerHandOver() = default;

    static InstallerHandOver& instance();
    static std::shared_ptr<InstallerHandOver> sharedInstance();
    static void setInstance(std::shared_ptr<InstallerHandOver> handOver);

    // Hands the package file over; false when nothing took it (no such file, no handler for it).
    // The version text says which version the package holds.
    virtual bool open(const QString& packagePath, const QString& versionText) = 0;
    // Ends the app (after a hand-over, or when the member would rather quit than update).
    virtual void quit() = 0;
};

} // namespace rt
