/*
 * Checks how names are resolved inside the storage folder and how downloads succeed, retry, share
 * a transfer or fail. Most download tests use a scripted transport and a manual clock, so retries
 * and delays take no real time; the last two use a loopback server and real waiting. Each test
 * creates its storage scope before the downloader, so the folder outlives any transfer. Outcomes
 * are reduced to short strings by describe() and compared together with the files left on disk.
 */
#include "runtime/services/HttpClientFileDownloader.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/QtFileDownloader.h"
#include "runtime/services/StorageFolder.h"
#include "runtime/services/LoopbackHttpServer.h"
#include "runtime/services/StorageScope.h"
#include "support/ManualClockScope.h"
#include "support/Recorder.h"

#include <QtTest>

using rt::DownloadResult;
using rt::HttpRequest;
using rt::HttpResponse;

namespace {
// Passed as the owner of a download; once it is destroyed, the listener registered with it must
// stay silent.
class Owner : public rt::Trackable {};

using zeltest::StorageScope;

// The in-process transport and the downloader that fetches through it.
struct InProcess {
    // Declared first, so the manual clock exists before the transport and the downloader and is
    // destroyed after both.
    zeltest::ManualClockScope clock;
    std::shared_ptr<rt::InProcessHttpTransport> transport = std::make_shared<rt::InProcessHttpTransport>();
    rt::HttpClientFileDownloader downloader;
    // The downloader is not given the transport directly; it is reached through the shared
    // HttpClient instance. The 500 ms retry delay is meant to fit well within the 5000 ms the
    // tests advance.
    InProcess() { rt::HttpClient::setInstance(transport); downloader.setRetryDelayMs(500); }
    // This body runs before the members are destroyed, so the shared instance is reset while the
    // downloader still exists.
    ~InProcess() { rt::HttpClient::setInstance(nullptr); }
};

// Success on the third attempt gives "ok/3"; three attempts answered with 503 give "fail/3/503".
// The status is 0 when no reply arrived.
QString describe(const DownloadResult& r) {
    return r.ok ? QStringLiteral("ok/%1").arg(r.attempts) : QStringLiteral("fail/%1/%2").arg(r.attempts).arg(r.status);
}
} // namespace

class TestFileDownloader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storageNamesStayInside_data();
    void storageNamesStayInside();
    void storageRefusesLinksLeadingOut();
    void downloadOutcomes_data();
    void downloadOutcomes();
    void oneTransferPerTargetAndCancel();
    void badTargetOrAddressFailsLater();
    void unwritableTargetFailsAfterItsAttempts();
    void realStreamsWithProgress();
    void realFailureInTheMiddleRetriesThenGivesUp();
};

// Backslashes count as separators, and dot segments are judged by where they end: "a/./b/../c.db"
// stays inside as "a/c.db", while "1/../../x.png" goes one folder down and two up, so it is
// refused. The root itself is refused too.
void TestFileDownloader::storageNamesStayInside_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // relative to the root; empty = refused
    QTest::newRow("item image") << "1/28.png" << "1/28.png";
    QTest::newRow("backslash separator") << "1\\tb_28.png" << "1/tb_28.png";
    QTest::newRow("dot segments inside") << "a/./b/../c.db" << "a/c.db";
    QTest::newRow("parent") << "../x.png" << "";
    QTest::newRow("parent after folder") << "1/../../x.png" << "";
    QTest::newRow("backslash parent") << "1\\..\\..\\x" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    QTest::newRow("root itself") << "." << "";
    QTest::newRow("empty") << "" << "";
}

void TestFileDownloader::storageNamesStayInside() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    StorageScope storage;
    const QString resolved = rt::StorageFolder::resolve(name);
    // QString equality treats null and empty alike, so a refusal may be either.
    QCOMPARE(resolved, expected.isEmpty() ? QString() : rt::StorageFolder::root() + u'/' + expected);
}

void TestFileDownloader::storageRefusesLinksLeadingOut() {
    StorageScope storage;
    zeltest::TempStorage outside;
    // The name "out/x.png" looks as if it were inside; only following the link shows that it leads
    // to another folder.
    QVERIFY(QFile::link(outside.path(), storage.file("out")));
    QCOMPARE(rt::StorageFolder::resolve("out/x.png"), QString());
    // The folder "in" was never created, so a target that does not exist yet must still resolve.
    QVERIFY(!rt::StorageFolder::resolve("in/x.png").isEmpty());
}

// A download has three attempts. Two network failures leave one for success, giving "ok/3"; three
// use them all and leave status 0. A 404 is final after one attempt, while a 503 is tried until
// the attempts run out. Every failing row expects the old content to survive.
void TestFileDownloader::downloadOutcomes_data() {
    QTest::addColumn<int>("failures");  // network failures before the page answers
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::newRow("fetched") << 0 << 200 << "ok/1" << QByteArray("NEWPNG");
    QTest::newRow("failure then fetched") << 2 << 200 << "ok/3" << QByteArray("NEWPNG");
    QTest::newRow("failures exhaust the attempts") << 3 << 200 << "fail/3/0" << QByteArray("OLD");
    QTest::newRow("missing file fails at once") << 0 << 404 << "fail/1/404" << QByteArray("OLD");
    QTest::newRow("server fault is tried again") << 0 << 503 << "fail/3/503" << QByteArray("OLD");
}

void TestFileDownloader::downloadOutcomes() {
    QFETCH(int, failures);
    QFETCH(int, status);
    QFETCH(QString, expected);
    QFETCH(QByteArray, fileAfter);
    StorageScope storage;
    InProcess net;
    net.transport->route("/Upload/Emblem/a.png", [status](const HttpRequest&) {
        return HttpResponse::reply(status, status == 200 ? "NEWPNG" : "<html>error</html>");
    });
    net.transport->failNext(failures);
    // An earlier file is in place first, so the test can tell a replaced file from one left
    // untouched.
    QVERIFY(storage.write("1/28.png", "OLD"));

    zeltest::Recorder rec;
    net.downloader.download("http://svc/Upload/Emblem/a.png", "1/28.png",
                            {[&](qint64 got, qint64 total) { rec.add(QStringLiteral("%1/%2").arg(got).arg(total)); },
                             [&](const DownloadResult& r) {
                                 rec.add(describe(r));
                                 // A wrong path is logged after the outcome, so the check on the
                                 // last entry would fail.
                                 if (r.path != storage.file("1/28.png")) rec.add("path:" + r.path); // names the target either way
                             }});
    // The target counts as downloading as soon as download() returns, before the clock has moved.
    QVERIFY(net.downloader.isDownloading("1/28.png"));
    net.clock->advance(5000);
    QCOMPARE(rec.log().last(), expected);
    // Together with the check on the last entry, this proves that the outcome is reported exactly
    // once, after all progress.
    QCOMPARE(rec.log().count(expected), 1);
    // "NEWPNG" has 6 bytes. In the "ok/3" row this also shows that the failed attempts reported no
    // progress.
    if (expected.startsWith("ok")) QCOMPARE(rec.log().first(), QString("6/6"));
    QCOMPARE(storage.read("1/28.png"), fileAfter);
    QCOMPARE(storage.files(), QStringList{"1/28.png"}); // no temporary file left behind
    QVERIFY(!net.downloader.isDownloading("1/28.png"));
}

void TestFileDownloader::oneTransferPerTargetAndCancel() {
    StorageScope storage;
    InProcess net;
    net.transport->route("/a.png", [](const HttpRequest&) { return HttpResponse::reply(200, "PNG"); });
    zeltest::Recorder rec;
    const auto listener = [&](const QString& who) {
        // The progress callback is null, so a listener may leave it out.
        return rt::FileDownloader::Listener{nullptr, [&rec, who](const DownloadResult& r) { rec.add(who + ':' + describe(r)); }};
    };
    net.downloader.download("http://svc/a.png", "1/a.png", listener("first"));
    const rt::DownloadId second = net.downloader.download("http://svc/a.png", "1/a.png", listener("second"));
    net.downloader.download("http://svc/a.png", "1/a.png", listener("third"));
    {
        // This owner dies at the end of the block, before the reply is delivered, so "gone" must
        // never appear in the log.
        auto owner = std::make_shared<Owner>();
        net.downloader.download("http://svc/a.png", "1/a.png", listener("gone"), owner.get());
    }
    // Cancelling one listener must not stop the transfer that the others still wait for.
    net.downloader.cancel(second);
    QCOMPARE(rec.joined(), QString()); // never inside download()
    net.clock->advance(100);
    // The remaining listeners are told in the order they joined, and one request served them all.
    QCOMPARE(rec.joined(), QString("first:ok/1,third:ok/1"));
    QCOMPARE(net.transport->sent().size(), 1);

    // Everybody cancels: the transfer stops and the file is not written.
    rec.clear();
    // The reply is held for 1000 ms, so the cancel after 10 ms hits a running transfer. Advancing
    // 2000 ms more passes the time when the reply was due.
    net.transport->delayNext(1000);
    const rt::DownloadId only = net.downloader.download("http://svc/a.png", "2/b.png", listener("x"));
    net.clock->advance(10);
    net.downloader.cancel(only);
    net.clock->advance(2000);
    QCOMPARE(rec.joined(), QString());
    QVERIFY(!QFile::exists(storage.file("2/b.png")));
}

void TestFileDownloader::badTargetOrAddressFailsLater() {
    StorageScope storage;
    InProcess net;
    QStringList outcomes;
    // The error text follows a space, so the prefix "fail/0/0 " can be matched without fixing its
    // wording.
    const rt::FileDownloader::Listener record{nullptr, [&](const DownloadResult& r) { outcomes << describe(r) + ' ' + r.error; }};
    net.downloader.download("http://svc/a.png", "../../escape.png", record);
    net.downloader.download("file:///etc/passwd", "1/x.png", record);
    net.downloader.download("", "1/y.png", record);
    // Even a request rejected beforehand reports on a later turn, so callers never get the
    // callback inside download().
    QVERIFY(outcomes.isEmpty());
    net.clock->runPending();
    QCOMPARE(outcomes.size(), 3);
    for (const QString& o : outcomes) QVERIFY2(o.startsWith("fail/0/0 "), qPrintable(o));
    QVERIFY(net.transport->sent().isEmpty());
    QVERIFY(storage.files().isEmpty());
}

void TestFileDownloader::unwritableTargetFailsAfterItsAttempts() {
    StorageScope storage;
    InProcess net;
    net.transport->route("/a.png", [](const HttpRequest&) { return HttpResponse::reply(200, "PNG"); });
    QVERIFY(QDir().mkpath(storage.file("1/a.png"))); // a folder where the file should go
    QStringList outcomes;
    net.downloader.download("http://svc/a.png", "1/a.png", {nullptr, [&](const DownloadResult& r) { outcomes << describe(r); }});
    net.clock->advance(5000);
    // Attempts are counted although no request goes out, and the status stays 0 because there was
    // no reply.
    QCOMPARE(outcomes, QStringList{"fail/3/0"});
    QVERIFY(QFileInfo(storage.file("1/a.png")).isDir());
    QVERIFY(net.transport->sent().isEmpty()); // nothing fetched when it cannot be kept
}

void TestFileDownloader::realStreamsWithProgress() {
    StorageScope storage;
    QByteArray body;
    // The repeating alphabet helps to reveal lost or misplaced pieces, which a body of one
    // repeated byte would hide.
    for (int i = 0; i < 300000; ++i) body += char('a' + i % 26);
    zeltest::LoopbackHttpServer server([&](const zeltest::LoopbackRequest&) { return zeltest::LoopbackHttpServer::reply(200, body); });
    rt::QtFileDownloader downloader;
    QList<qint64> progress;
    QStringList outcomes;
    downloader.download(server.url("/Upload/Sound/apple.mp3"), "Sound/apple.mp3",
                        {[&](qint64 got, qint64 total) { progress << got; QCOMPARE(total, qint64(body.size())); },
                         [&](const DownloadResult& r) { outcomes << describe(r); }});
    // A real transfer needs the event loop, which this macro keeps running while it waits for up
    // to 10 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(outcomes, QStringList{"ok/1"}, 10000);
    QCOMPARE(storage.read("Sound/apple.mp3"), body);
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last(), qint64(body.size()));
    // Progress may repeat a value but must never go back.
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
}

void TestFileDownloader::realFailureInTheMiddleRetriesThenGivesUp() {
    StorageScope storage;
    const QByteArray body(100000, 'z');
    int cuts = 1; // the first request is cut off in the middle
    zeltest::LoopbackHttpServer server([&](const zeltest::LoopbackRequest&) {
        // The counter drops with each request. Starting at 1, the first request gets 40000 of the
        // promised 100000 bytes and the second gets the whole body, hence "ok/2".
        if (cuts-- > 0) return zeltest::LoopbackHttpServer::cutShort(body.left(40000), body.size());
        return zeltest::LoopbackHttpServer::reply(200, body);
    });
    rt::QtFileDownloader downloader;
    // No manual clock is used here, so a retry delay would be spent in real time.
    downloader.setRetryDelayMs(0);
    QStringList outcomes;
    const rt::FileDownloader::Listener record{nullptr, [&](const DownloadResult& r) { outcomes << describe(r); }};
    downloader.download(server.url("/a.png"), "1/a.png", record);
    QTRY_COMPARE_WITH_TIMEOUT(outcomes, QStringList{"ok/2"}, 10000);
    QCOMPARE(storage.read("1/a.png"), body);

    // Always cut: the attempts run out, the earlier file stays whole and no partial file is left.
    cuts = 100;
    // The listener is reused and the whole list is compared, so the earlier "ok/2" has to go
    // first.
    outcomes.clear();
    downloader.download(server.url("/a.png"), "1/a.png", record);
    // The status is 200 although the download failed: the header arrived before the body was cut
    // off.
    QTRY_COMPARE_WITH_TIMEOUT(outcomes, QStringList{"fail/3/200"}, 10000);
    QCOMPARE(storage.read("1/a.png"), body);
    QCOMPARE(storage.files(), QStringList{"1/a.png"});
}

QTEST_MAIN(TestFileDownloader)
#include "tst_FileDownloader.moc"
