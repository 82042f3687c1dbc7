/*
 * Diverts trace and console output into two lists by swapping in its own sinks, and hands the
 * earlier ones back on destruction. Nested captures must therefore end in reverse order.
 */
#include "korvane7/system/LogCapture.h"

namespace korvane7 {

LogCapture::LogCapture() {
    m_previousTrace = Log::setTraceSink([this](const QString& line) { m_lines.append(line); });
    m_previousConsole = DMsg::instance().setConsole(
        [this](const QString& text, quint32 colour) { m_console.append({text, colour}); });
}

LogCapture::~LogCapture() {
    Log::setTraceSink(std::move(m_previousTrace));
    DMsg::instance().setConsole(std::move(m_previousConsole));
}

void LogCapture::clear() {
    m_lines.clear();
    m_console.clear();
}

} // namespace korvane7
