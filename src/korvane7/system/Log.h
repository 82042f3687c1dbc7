#pragma once

#include <QString>
#include <functional>

namespace korvane7 {

// The application's diagnostic lines.
//
// Every line goes to the trace output (standard error unless a sink is installed, e.g. by a test).
// In the desktop form each line also goes, in a colour of its kind, to the remote console through
// DMsg. The form is a setting the app fills at start-up from ZelCtrl.isMobile
// (setDesktopConsole(!isMobile)); it is off by default, which is the phone form.
class Log {
public:
    using TraceSink = std::function<void(const QString& line)>;

    static constexpr quint32 COLOUR_DEFAULT = 0xFFFFFF;
    static constexpr quint32 COLOUR_FUNC = 0x66FFFF;
    static constexpr quint32 COLOUR_MVC = 0xFFFF00;
    static constexpr quint32 COLOUR_NOTIFICATION = 0xFF66CC;

    static void send(const QString& text, quint32 colour = COLOUR_DEFAULT);
    static void func(const QString& text);
    static void mvc(const QString& text, int depth = 0);
    static void blank(int count = 1);
    static void notification(const QString& name, int depth = 0);
    static void clear();

    // true in the desktop form: lines are also handed to DMsg.
    static void setDesktopConsole(bool on);
    static bool isDesktopConsole();

    // Replaces the trace output; returns the previous sink. An empty sink restores standard error.
    static TraceSink setTraceSink(TraceSink sink);

private:
    static void trace(const QString& line);
    static QString indent(int depth);
};

} // namespace korvane7
