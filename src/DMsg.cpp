/*
 * Forwards log text to one installed console function and drops it while the shared lock count is
 * above 0, enable is false or no console is set.
 */
#include "DMsg.h"

#include "korvane7/system/RemoteConsole.h"

int DMsg::s_lockCount = 0;

DMsg& DMsg::instance() {
    static DMsg msg;
    // This initialiser runs once, so later instance() calls leave a console installed by
    // setConsole in place.
    static const bool connected = [] {
        msg.m_console = korvane7::RemoteConsole::fromSettings(); // off unless the build names one
        return true;
    }();
    Q_UNUSED(connected);
    return msg;
}

void DMsg::lock() { ++s_lockCount; }

void DMsg::unlock(bool clear) {
    if (clear || s_lockCount <= 0)
        s_lockCount = 0;
    else
        --s_lockCount;
}

int DMsg::lockCount() { return s_lockCount; }

bool DMsg::isOpen() const { return enable && s_lockCount <= 0 && m_console; }

void DMsg::send(const QString& text, quint32 colour) {
    if (!isOpen())
        return;
    m_console(text, color > 0 ? color : colour);
}

void DMsg::blank(int count) {
    if (!isOpen())
        return;
    // blank(3) sends two newlines in one call; blank(1) or less sends an empty text.
    m_console(QString(qMax(0, count - 1), QLatin1Char('\n')), color > 0 ? color : 0xFFFFFF);
}

DMsg::Console DMsg::setConsole(Console console) {
    std::swap(m_console, console);
    return console;
}
