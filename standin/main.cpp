// zelvarin-standin: the local stand-in of Zelvarin's web service (see docs/standin.md).
#include "RequestLog.h"
#include "StandinServer.h"
#include "StandinService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

// Reads the options, deletes old data if asked, opens the service and only then listens, so no
// request arrives before the store is ready. The exit code is 2 for a bad port and 1 when opening
// or listening fails; otherwise it is that of the event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelvarin-standin"));
    // Needs the application object above, since applicationDirPath depends on it.
    const QString defaultData = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The local stand-in of Zelvarin's web service, on http://127.0.0.1:<port>/ only.\n"
                       "Its store (standin.sqlite) and word sounds (sounds/) live in the data folder; they are\n"
                       "created and seeded on the first start. To reset the data, start it once with --reset,\n"
                       "or stop it and delete standin.sqlite* and sounds/ from the data folder.\n"
                       "Demo logins: demo / demo1234, learner / learner1234 (gone / gone1234 is a withdrawn member)."));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (default %1).").arg(ZEL_STANDIN_PORT),
                                  QStringLiteral("N"), QString::number(ZEL_STANDIN_PORT));
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder (default %1).").arg(defaultData),
                                  QStringLiteral("DIR"), defaultData);
    QCommandLineOption resetOption(QStringLiteral("reset"), QStringLiteral("Delete the stored data first and seed anew."));
    QCommandLineOption noSoundsOption(QStringLiteral("no-sounds"), QStringLiteral("Seed without making word sounds."));
    parser.addOptions({portOption, dataOption, resetOption, noSoundsOption});
    // Ends the program itself for --help and for unknown options, so the code below sees only
    // options that parsed.
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // Port 0 would let the system pick a free port, so it is refused. The upper limit keeps the
    // later cast to quint16 from cutting the number: 65536 would become 0.
    if (!portOk || port == 0 || port > 65535) {
        std::fprintf(stderr, "zelvarin-standin: --port needs a number from 1 to 65535\n");
        return 2;
    }
    const QString dataDir = QDir(parser.value(dataOption)).absolutePath();
    // Has to come before service.open, while the database is not in use here.
    if (parser.isSet(resetOption)) {
        // Only what the stand-in itself wrote, so a --data folder shared with other files keeps them.
        const QString store = standin::StandinService::storeFile(dataDir);
        // SQLite keeps "-wal" and "-shm" files beside a database in WAL mode, and they belong with
        // the deleted one. A file that does not exist is no error.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(store + suffix);
        QDir(QDir(dataDir).filePath(QStringLiteral("sounds"))).removeRecursively();
    }

    standin::StandinService service;
    QString report;
    standin::StandinService::Options options;
    options.dataDir = dataDir;
    options.makeSounds = !parser.isSet(noSoundsOption);
    const bool opened = service.open(options, &report);
    // Logged before the result is checked, so the report appears for a failed open too.
    standin::RequestLog::write(QStringLiteral("zelvarin-standin: ") + report);
    if (!opened)
        return 1;
    // Declared after the service it uses, and so destroyed before it.
    standin::StandinServer server(service);
    // A result of 0 means that listening failed.
    if (server.listenLocal(static_cast<quint16>(port)) == 0) {
        std::fprintf(stderr, "zelvarin-standin: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    standin::RequestLog::write(QStringLiteral("zelvarin-standin: listening on http://127.0.0.1:%1/ (pages: %2)")
                                   .arg(port).arg(service.pages().pages().size()));
    return app.exec();
}
