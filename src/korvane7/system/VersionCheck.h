#pragma once

#include <QString>

namespace korvane7 {

// The start-up version check.
class VersionCheck {
public:
    // true when the installed version is at least the service's. Versions of four or more numeric
    // parts are compared part by part as numbers over their four rightmost parts; when either text
    // is not such a version, the app goes on (true).
    static bool isHighestVersion(const QString& mine, const QString& server);
};

} // namespace korvane7
