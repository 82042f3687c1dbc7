#include "korvane7/system/RemoteConsole.h"

#include "korvane7/consts/Settings.h"

#include <QLocalSocket>
#include <memory>

namespace korvane7 {

DMsg::Console RemoteConsole::open(const QString& name, const QString& password) {
    if (name.isEmpty())
        return {};
    auto socket = std::make_shared<QLocalSocket>();
    socket->connectToServer(name, QIODevice::WriteOnly);
    // Written once connected; until then (or when the console is absent) the socket just buffers
    // or drops what it is given, and the app never waits for it.
    socket->write(password.toUtf8() + '\n');
    return [socket](const QString& text, quint32 colour) {
        if (socket->state() == QLocalSocket::UnconnectedState)
            return;
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        socket->write(QStringLiteral("%1\t").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUtf8() + line.toUtf8() + '\n');
    };
}

DMsg::Console RemoteConsole::fromSettings() {
    return open(QString::fromUtf8(Settings::CONSOLE_NAME), QString::fromUtf8(Settings::CONSOLE_PASSWORD));
}

} // namespace korvane7
