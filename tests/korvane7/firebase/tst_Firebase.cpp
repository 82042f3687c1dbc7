/*
 * Runs the database reader against an in-process transport and the writer against a scripted
 * poster, so no network is used. Replies to the reader wait until the manual clock runs its
 * pending work, which lets a test act between request and answer. The writer's poster answers at
 * once, inside send(). The HTTP client and the poster are shared by the whole process, so both are
 * set back after each test.
 */
#include "korvane7/firebase/FirebaseDownloader.h"
#include "korvane7/firebase/FirebaseUploader.h"
#include "korvane7/system/LogCapture.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "support/ManualClockScope.h"

#include <QJsonDocument>
#include <QtTest>

using namespace korvane7;

class tst_Firebase : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::ManualClockScope> m_clock;
    std::shared_ptr<rt::InProcessHttpTransport> m_transport;
    std::shared_ptr<rt::HttpClient> m_previous;

private Q_SLOTS:
    void init() {
        m_clock = std::make_unique<zeltest::ManualClockScope>();
        // The current client is kept before it is replaced, since cleanup() has to put the same
        // one back.
        m_previous = rt::HttpClient::sharedInstance();
        m_transport = std::make_shared<rt::InProcessHttpTransport>();
        m_transport->setFallback([](const rt::HttpRequest&) {
            return rt::HttpResponse::reply(200, R"({"-Nx1":{"wIdx":"1"}})");
        });
        rt::HttpClient::setInstance(m_transport);
    }
    void cleanup() {
        FirebaseUploader::setPoster({});
        rt::HttpClient::setInstance(m_previous);
        m_clock.reset();
    }

    void readsAndKeepsTheLastGoodReply() {
        FirebaseDownloader reader;
        int ok = 0;
        reader.addEventListener(FirebaseDownloader::EVENT_OK, [&ok](rt::Event&) { ++ok; });
        // The reader has no address until init() is called.
        reader.getData(); // no base: nothing is sent
        m_clock->clock().runPending();
        QVERIFY(m_transport->sent().isEmpty());
        reader.init("https://db.example/", "2026/01/studyInfoMemIdx_7");
        LogCapture cap;
        reader.getData();
        m_clock->clock().runPending();
        // The address is base, path and ".json?"; the question mark stays even with no query
        // behind it.
        QCOMPARE(m_transport->sent().first().url, QStringLiteral("https://db.example/2026/01/studyInfoMemIdx_7.json?"));
        QCOMPARE(ok, 1);
        QCOMPARE(reader.json, QStringLiteral(R"({"-Nx1":{"wIdx":"1"}})"));
        QVERIFY(cap.lines().contains("request ok!"));
        // After a failed read the text of the last good reply stays in json, so listeners must not
        // take a filled json as proof that the latest read worked.
        m_transport->failNext();
        reader.getData();
        m_clock->clock().runPending();
        QCOMPARE(ok, 1); // a failed read announces nothing
        QVERIFY(cap.lines().contains("io error"));
        QCOMPARE(reader.json, QStringLiteral(R"({"-Nx1":{"wIdx":"1"}})"));
    }

    void goingAwayCancelsOnlyItsOwnRead() {
        // The read is sent through the first client and the shared client is then swapped.
        // Destroying the reader must cancel on the client that took the call: cancelling the same
        // id on the new one would silence the other caller and leave the old read pending.
        auto reader = std::make_unique<FirebaseDownloader>();
        reader->init("https://db.example/", "p");
        reader->getData(); // pending on the first transport
        // Another client takes over the run; its first call may carry the same id.
        auto other = std::make_shared<rt::InProcessHttpTransport>();
        other->setFallback([](const rt::HttpRequest&) { return rt::HttpResponse::reply(200, "{}"); });
        rt::HttpClient::setInstance(other);
        bool answered = false;
        other->send(rt::HttpRequest{"https://svc.example/a", rt::HttpRequest::Method::Get, {}, 15000},
                    [&answered](const rt::HttpResponse&) { answered = true; });
        reader.reset();
        // The old transport has nothing left, and below the other client's call is still answered.
        QCOMPARE(m_transport->pendingCount(), 0);
        m_clock->clock().runPending();
        QVERIFY(answered);
    }

    void keyIsNeverLogged() {
        // The parameter name stays readable in the log and its value is replaced.
        QCOMPARE(FirebaseDownloader::loggedAddress("https://db/x.json?auth=secret"),
                 QStringLiteral("https://db/x.json?auth=****"));
    }

    void writes() {
        QStringList posted;
        bool reachable = true;
        // The poster calls done before it returns, so the events are already recorded when send()
        // comes back. It reads reachable at that moment, which lets the test switch to failure
        // between two writes.
        FirebaseUploader::setPoster([&](const QString& url, const QByteArray& json, std::function<void(bool)> done) {
            posted << url + " " + QString::fromUtf8(json);
            done(reachable);
        });
        FirebaseUploader writer;
        QStringList events;
        for (const QString& type : {FirebaseUploader::EVENT_OK, FirebaseUploader::EVENT_IO_ERROR})
            writer.addEventListener(type, [&events](rt::Event& e) { events << e.type(); });
        writer.send(QJsonObject{{"a", "1"}}); // before init and without an address: nothing
        QVERIFY(posted.isEmpty());
        writer.init("https://db.example/", "p", true);
        writer.send(QJsonObject{{"wIdx", "1,2"}});
        reachable = false;
        // An address given here is used as it stands, without ".json?" added.
        writer.send(QJsonObject{{"wIdx", "3"}}, "https://other.example/q.json");
        QCOMPARE(posted, (QStringList{R"(https://db.example/p.json? {"wIdx":"1,2"})",
                                      R"(https://other.example/q.json {"wIdx":"3"})"}));
        QCOMPARE(events, (QStringList{"FB_EVENT_OK", "FB_EVENT_IO_ERROR"}));
        // With false as the last argument, send() posts nothing and raises no event, so the count
        // stays at two.
        writer.init("https://db.example/", "p", false);
        writer.send(QJsonObject{});
        QCOMPARE(events.size(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_Firebase)
#include "tst_Firebase.moc"
