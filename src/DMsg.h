#pragma once

#include <QString>
#include <functional>

// The console facade: hands log lines with a colour to the remote debug console of the desktop form.
//
// The console is a sink: the remote console of the build settings (korvane7::RemoteConsole, off
// unless a connection name is set) or whatever setConsole installs; with none, lines are dropped. The application reaches DMsg only through korvane7::Log. While the shared lock counter is
// above 0, or `enable` is false, nothing reaches the console.
class DMsg {
public:
    // The console's log operation: a text and a colour 0xRRGGBB.
    using Console = std::function<void(const QString& text, quint32 colour)>;

    static DMsg& instance();

    QString name;
    bool enable = true;
    quint32 color = 0; // above 0: used in place of each call's own colour

    static void lock();
    static void unlock(bool clear = false);
    static int lockCount();

    void send(const QString& text, quint32 colour = 0xFFFFFF);
    void blank(int count = 1);

    // Installs the console; returns the previous one. An empty function disconnects.
    Console setConsole(Console console);
    bool hasConsole() const { return static_cast<bool>(m_console); }

    DMsg(const DMsg&) = delete;
    DMsg& operator=(const DMsg&) = delete;

private:
    DMsg() = default;
    bool isOpen() const;

    Console m_console;
    static int s_lockCount;
};
