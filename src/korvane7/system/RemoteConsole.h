#pragma once

#include "DMsg.h"

#include <QString>

namespace korvane7 {

// The client of the remote debug console of the desktop form: a local connection (named pipe or
// socket) that takes one line per log line, "RRGGBB<tab>text". The first line sent is the
// connection's password. Lines written while the console is absent are lost.
class RemoteConsole {
public:
    // A console sink for DMsg connected to `name`; empty when no name is given.
    static DMsg::Console open(const QString& name, const QString& password);
    // From the build settings: empty (off) unless ZEL_CONSOLE_NAME is set.
    static DMsg::Console fromSettings();
};

} // namespace korvane7
