#pragma once

#include "DMsg.h"
#include "korvane7/system/Log.h"

#include <QList>
#include <QStringList>
#include <utility>

namespace korvane7 {

// Collects the log's trace lines (and the console's lines with their colours) for the life of the
// scope, then puts the previous sinks back. Meant for tests of every layer that logs.
class LogCapture {
public:
    struct ConsoleLine {
        QString text;
        quint32 colour;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return m_lines; }
    const QList<ConsoleLine>& consoleLines() const { return m_console; }
    // Lines containing `part`.
    QStringList linesWith(const QString& part) const { return m_lines.filter(part); }
    void clear();

private:
    QStringList m_lines;
    QList<ConsoleLine> m_console;
    Log::TraceSink m_previousTrace;
    DMsg::Console m_previousConsole;
};

} // namespace korvane7
