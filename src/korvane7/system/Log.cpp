/*
 * Writes diagnostic lines to the trace output and, while the desktop flag is on, coloured
 * counterparts to DMsg. The public logging calls differ in prefix, spacing and colour, and they
 * all write through trace(), which picks the installed sink or standard error. The flag and the
 * sink are shared by the whole process, so a change affects every later line.
 */
#include "korvane7/system/Log.h"

#include "DMsg.h"

#include <cstdio>

namespace korvane7 {

namespace {
bool g_desktopConsole = false;
Log::TraceSink& traceSink() {
    // Built on first use, so a line traced during another unit's static initialisation still finds
    // a constructed sink.
    static Log::TraceSink sink;
    return sink;
}
} // namespace

void Log::trace(const QString& line) {
    // An empty function tests false, which is how removing the sink leads back to standard error.
    if (auto& sink = traceSink()) {
        sink(line);
        return;
    }
    // One write a line: stderr is unbuffered, so the line end written on its own doubled the calls of
    // a start-up that traces some hundreds of lines.
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

// Three spaces a level: depth 2 gives six, and a negative depth gives none.
QString Log::indent(int depth) { return QString(qMax(0, depth) * 3, QLatin1Char(' ')); }

void Log::send(const QString& text, quint32 colour) {
    trace(text);
    if (g_desktopConsole)
        DMsg::instance().send(text, colour);
}

void Log::func(const QString& text) {
    trace(QString());
    trace(QStringLiteral("## ") + text);
    if (g_desktopConsole) {
        DMsg::instance().blank();
        DMsg::instance().send(text, COLOUR_FUNC);
    }
}

void Log::mvc(const QString& text, int depth) {
    // The brackets go to the trace only; the console shows the kind of line by its colour instead.
    trace(QStringLiteral("[ ") + indent(depth) + text + QStringLiteral(" ]"));
    if (g_desktopConsole)
        DMsg::instance().send(indent(depth) + text, COLOUR_MVC);
}

void Log::blank(int count) {
    for (int i = 0; i < count; ++i)
        trace(QStringLiteral(" "));
    if (g_desktopConsole) {
        for (int i = 0; i < count; ++i)
            DMsg::instance().blank();
    }
}

void Log::notification(const QString& name, int depth) {
    for (int i = 0; i < 3; ++i)
        trace(QString());
    trace(QStringLiteral("^") + indent(depth) + name);
    if (g_desktopConsole) {
        DMsg::instance().blank(3);
        DMsg::instance().send(QStringLiteral("^") + indent(depth) + name, COLOUR_NOTIFICATION);
    }
}

void Log::clear() {}

void Log::setDesktopConsole(bool on) { g_desktopConsole = on; }

bool Log::isDesktopConsole() { return g_desktopConsole; }

Log::TraceSink Log::setTraceSink(TraceSink sink) {
    // After the swap the parameter holds the previous sink, ready to be returned.
    std::swap(traceSink(), sink);
    return sink;
}

} // namespace korvane7
