/*
 * Checks what Log and DMsg write by reading two outputs back from LogCapture: plain trace lines,
 * and console lines that carry a colour. Console lines appear only while the desktop console is on
 * and DMsg is neither locked nor disabled, whereas the trace gets the text regardless. Those
 * switches are shared state outside the test object, so a test has to restore what it changes. The
 * remote console is tested against a local server that plays the receiving end.
 */
#include "DMsg.h"
#include "korvane7/system/Log.h"
#include "korvane7/system/LogCapture.h"
#include "korvane7/system/RemoteConsole.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <QtTest>

using korvane7::Log;
using korvane7::LogCapture;

class tst_Log : public QObject {
    Q_OBJECT

    static QString consoleText(const LogCapture& cap) {
        QStringList parts;
        for (const auto& l : cap.consoleLines())
            parts << QStringLiteral("%1|%2").arg(l.text, QString::number(l.colour, 16));
        return parts.join(QLatin1Char(';'));
    }

private Q_SLOTS:
    // Runs after each row of lines_data too, even a failed one, so the switch cannot leak into the
    // next test.
    void cleanup() { Log::setDesktopConsole(false); }

    void lines_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("trace");
        QTest::addColumn<QString>("console");
        QTest::newRow("send") << 0 << QStringList{"hello"} << "hello|33ffcc";
        QTest::newRow("func") << 1 << QStringList{"", "## step"} << "|ffffff;step|66ffff";
        QTest::newRow("mvc depth 2") << 2 << QStringList{"[       Cmd ]"} << "      Cmd|ffff00";
        QTest::newRow("blank 0") << 3 << QStringList{} << "";
        QTest::newRow("blank 3") << 4 << QStringList{" ", " ", " "} << "|ffffff;|ffffff;|ffffff";
        // One call gives four trace lines but two console lines, the first of which has two
        // newlines as its text.
        QTest::newRow("notification") << 5 << QStringList{"", "", "", "^   N_X"}
                                      << "\n\n|ffffff;^   N_X|ff66cc";
    }
    void lines() {
        QFETCH(int, kind);
        QFETCH(QStringList, trace);
        QFETCH(QString, console);
        for (bool desktop : {false, true}) {
            LogCapture cap;
            Log::setDesktopConsole(desktop);
            switch (kind) {
            case 0: Log::send("hello", 0x33FFCC); break;
            case 1: Log::func("step"); break;
            case 2: Log::mvc("Cmd", 2); break;
            case 3: Log::blank(0); break;
            case 4: Log::blank(3); break;
            case 5: Log::notification("N_X", 1); break;
            }
            QCOMPARE(cap.lines(), trace);
            QCOMPARE(consoleText(cap), desktop ? console : QString());
        }
    }

    void consoleLockAndColour() {
        LogCapture cap;
        Log::setDesktopConsole(true);
        // "a" goes out at lock count 2 and "b" at 1, so neither reaches the console. Three unlocks
        // against two locks end at 0, not -1.
        DMsg::lock();
        DMsg::lock();
        Log::send("a");
        DMsg::unlock();
        Log::send("b");
        DMsg::unlock(true);
        DMsg::unlock();
        QCOMPARE(DMsg::lockCount(), 0);
        DMsg::instance().color = 0x123456;
        Log::send("c");
        DMsg::instance().color = 0;
        DMsg::instance().enable = false;
        Log::send("d");
        DMsg::instance().enable = true;
        QCOMPARE(consoleText(cap), QStringLiteral("c|123456"));
        QCOMPARE(cap.lines(), (QStringList{"a", "b", "c", "d"}));
    }

    void remoteConsoleIsOffUnlessNamed() {
        QVERIFY(!korvane7::RemoteConsole::fromSettings());
        QVERIFY(!korvane7::RemoteConsole::open(QString(), "pw"));
    }

    void remoteConsoleGetsColouredLines() {
        QLocalServer server;
        const QString name = QStringLiteral("zel-console-test-%1").arg(QCoreApplication::applicationPid());
        // On Unix a socket file left by a crashed run makes listen() fail, so it is cleared first.
        QLocalServer::removeServer(name);
        QVERIFY(server.listen(name));
        auto console = korvane7::RemoteConsole::open(name, "pw");
        QVERIFY(console);
        QTRY_VERIFY(server.hasPendingConnections());
        QLocalSocket* peer = server.nextPendingConnection();
        console("hello", 0x33FFCC);
        console("a\nb", 0xFF);
        QByteArray got;
        // Bytes can arrive in pieces, so each retry appends to got until the password line and
        // both messages are in. A newline inside a text travels as a carriage return, which keeps
        // one message on one line, and 0xFF is padded to 0000ff.
        QTRY_VERIFY((got += peer->readAll()).count('\n') >= 3);
        QCOMPARE(got, QByteArray("pw\n33ffcc\thello\n0000ff\ta\rb\n"));
    }
};

QTEST_GUILESS_MAIN(tst_Log)
#include "tst_Log.moc"
