/*
 * Runs single image downloads against a simulated service and clock, checking the request, the
 * file left on disk and the moment of the callback. The table-driven test prepares a reply and
 * perhaps a fault, starts one download, then moves the clock past the slowest case before looking
 * at the results. A second test starts the same download twice and expects one fetch to serve both
 * callers. Times are simulated milliseconds, so the long waits cost no real time.
 */
#include "app/model/module/ItemDownloader.h"
#include "support/ShopSyncRun.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace zel;
using zeltest::ShopSyncRun;

// QFETCH and addColumn need the type registered, and the macro has to stand at global scope, which
// is why it is outside the namespace.
Q_DECLARE_METATYPE(rt::HttpResponse)

namespace {
enum class Fault { None, NoConnection, Slow };
}
Q_DECLARE_METATYPE(Fault)

// One item image: what is asked, what is kept, and that the caller always hears back once.
class tst_ItemDownloader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The asked column refers to the run's list of fetched images, which stays without this one
    // when the connection fails, even though attempts were made.
    void oneFile_data() {
        QTest::addColumn<QString>("serverPath");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<rt::HttpResponse>("reply");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("isAsked");
        QTest::addColumn<bool>("isKept");
        QTest::addColumn<int>("calledBackAtMs"); // -1: inside start()

        const QString path = zeltest::imagePath("28", 'B');
        const rt::HttpResponse picture = rt::HttpResponse::reply(200, zeltest::pngBytes());
        QTest::newRow("a picture") << path << "1/28.png" << picture << Fault::None << true << true << 20;
        QTest::newRow("missing on the service") << path << "1/28.png" << rt::HttpResponse::reply(404, "Not Found")
                                                << Fault::None << true << false << 20;
        QTest::newRow("not a picture") << path << "1/28.png" << rt::HttpResponse::reply(200, "<html>Error</html>")
                                       << Fault::None << true << false << 20;
        // Three attempts, a second apart, then the caller goes on without the file.
        QTest::newRow("no connection") << path << "1/28.png" << picture << Fault::NoConnection << false << false << 2020;
        // The delay of 12000 plus the 20 an ordinary reply takes gives 12020; slowness alone
        // causes no retry.
        QTest::newRow("a slow body is waited for") << path << "1/28.png" << picture << Fault::Slow << true << true << 12020;
        QTest::newRow("no server path") << "" << "1/28." << picture << Fault::None << false << false << -1;
        // This name and the absolute one are turned down before any request, so the callback comes
        // during start and nothing is written.
        QTest::newRow("name leaving the folder") << path << "../28.png" << picture << Fault::None << false << false << -1;
        QTest::newRow("absolute name") << path << QDir::tempPath() + "/28.png" << picture << Fault::None << false << false << -1;
    }
    void oneFile() {
        QFETCH(QString, serverPath);
        QFETCH(QString, fileName);
        QFETCH(rt::HttpResponse, reply);
        QFETCH(Fault, fault);
        QFETCH(bool, isAsked);
        QFETCH(bool, isKept);
        QFETCH(int, calledBackAtMs);

        ShopSyncRun run;
        run.imagePages.insert("28_B", reply);
        const QString address = QStringLiteral("//Upload/Emblem/28_B.png");
        // Three failures cover all three attempts; with two, the last attempt would get the
        // picture. Two waits of 1000 plus 20 give 2020.
        if (fault == Fault::NoConnection) run.transport->failNext(3, address);
        if (fault == Fault::Slow) run.transport->delayNext(12000, 1, address);

        QList<qint64> calls;
        const auto downloader = ItemDownloader::start(serverPath, fileName, [&] { calls.append(run.clock->now()); });
        // Checked before the clock moves, because afterwards a late callback could not be told
        // from an immediate one.
        if (calledBackAtMs < 0) QCOMPARE(calls, QList<qint64>{0});
        // The latest callback is due at 12020, so almost three more seconds remain in which a
        // wrong second call would show.
        run.advance(15000);

        // Comparing the whole list proves both the time and that there was exactly one call; -1
        // becomes 0, the clock's starting time.
        QCOMPARE(calls, QList<qint64>{qMax(calledBackAtMs, 0)});
        QCOMPARE(run.fetched.contains("28_B"), isAsked);
        QCOMPARE(downloader->isWritten(), isKept);
        QCOMPARE(QFile::exists(run.storage.file("1/28.png")), isKept);
        QVERIFY(!QFile::exists(run.storage.file("../28.png")));
        // Nothing is left half-written beside the image.
        QCOMPARE(QDir(run.storage.file("1")).entryList(QDir::Files).size(), isKept ? 1 : 0);
    }

    void oneFileForManyAskers() {
        ShopSyncRun run;
        int calls = 0;
        const QString path = zeltest::imagePath("28", 'B');
        ItemDownloader::start(path, "1/28.png", [&] { ++calls; });
        // Starts before the clock has moved, while the first download is still under way. Neither
        // returned handle is kept, so both callbacks must come without the callers holding one.
        ItemDownloader::start(path, "1/28.png", [&] { ++calls; });
        run.advance(100);
        QCOMPARE(calls, 2);
        QCOMPARE(run.fetched, QStringList{"28_B"});
    }
};

QTEST_GUILESS_MAIN(tst_ItemDownloader)
#include "tst_ItemDownloader.moc"
