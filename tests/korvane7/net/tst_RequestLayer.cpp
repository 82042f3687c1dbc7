/*
 * Follows a request from its variables through logging, sending and retrying to the callback that
 * reads the reply. The reply text passes through one shared slot that is emptied by reading, so a
 * callback must take it while it runs. Most tests use an in-process transport on a manual clock;
 * some deliver outcomes by hand, and the last one uses a real socket. Facade, client and hooks are
 * shared by the whole process, so tests have to put them back.
 */
#include "korvane7/net/DataStation.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/net/JsonDecodeError.h"
#include "korvane7/net/JsonDecodeParser.h"
#include "korvane7/net/Variable.h"
#include "korvane7/system/LogCapture.h"
#include "mvc/Facade.h"
#include "runtime/core/OwnerRef.h"
#include "runtime/services/HttpForm.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/QtHttpClient.h"
#include "support/ManualClockScope.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <map>

using namespace korvane7;
using rt::HttpRequest;
using rt::HttpResponse;

namespace {

// The facade is installed as a shared object and reaches the running test's list through this
// pointer. It is null between tests, when nothing is recorded.
QStringList* g_notes = nullptr;

// Records the overlay notifications the layer sends.
class RecordingFacade : public mvc::Facade {
public:
    void sendNotification(const QString& name, std::any body, const QString& type) override {
        if (g_notes)
            g_notes->append(name);
        // The notification is passed on after recording, so the facade's normal handling still
        // takes place.
        mvc::Facade::sendNotification(name, std::move(body), type);
    }
};

// A client whose outcomes the test delivers by hand, in any order and any number of times, to
// show what the layer does with outcomes a well-behaved client would never report.
class ScriptedClient : public rt::HttpClient {
public:
    rt::HttpCallId send(const HttpRequest& request, Callback done, const rt::Trackable* owner) override {
        // Ids count up from 1 in the order of sending, so a test can name an attempt by its
        // number. Entries are not removed, which allows a second delivery to the same one.
        calls[++m_next] = {request, std::move(done), rt::OwnerRef(owner)};
        return m_next;
    }
    // Cancelling has no effect here, so even a cancelled attempt can still report an outcome.
    void cancel(rt::HttpCallId) override {}
    void deliver(rt::HttpCallId id, const HttpResponse& response) {
        const auto& c = calls.at(id);
        std::shared_ptr<const void> hold;
        // The callback runs only if its owner can still be pinned, and hold keeps the owner alive
        // until the call returns.
        if (c.owner.pin(hold))
            c.done(response);
    }
    struct Call {
        HttpRequest request;
        Callback done;
        rt::OwnerRef owner;
    };
    std::map<rt::HttpCallId, Call> calls;

private:
    rt::HttpCallId m_next = 0;
};

// A proxy-like owner of a callback.
class Owner {
public:
    explicit Owner(QStringList* out) : m_out(out) {}
    // Reading empties the slot, so the text is stored here for the test to look at later.
    void response() { m_out->append(DataStation::gi().getData()); }

private:
    QStringList* m_out;
};

} // namespace

class tst_RequestLayer : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::ManualClockScope> m_clock;
    std::shared_ptr<rt::InProcessHttpTransport> m_transport;
    std::shared_ptr<rt::HttpClient> m_previousClient;
    QStringList m_notes;

    void advance(int ms) { m_clock->clock().advance(ms); }
    // Overlays shown minus overlays removed; zero means that each one was taken down again.
    int overlayCount() const {
        return m_notes.count("BaseView_MAKE_LOADING") - m_notes.count("BaseView_REMOVE_LOADING");
    }

private Q_SLOTS:
    void init() {
        m_clock = std::make_unique<zeltest::ManualClockScope>();
        m_previousClient = rt::HttpClient::sharedInstance();
        m_transport = std::make_shared<rt::InProcessHttpTransport>();
        // Echoes the variables the caller set (the layer's request id is looked at on its own).
        m_transport->route("/Api/Echo.aspx", [](const HttpRequest& r) {
            auto variables = r.variables;
            // The id is random, so leaving it in would make the echoed replies impossible to
            // predict.
            variables.removeIf([](const auto& pair) { return pair.first == DataSubway::REQUEST_ID; });
            return HttpResponse::reply(200, rt::HttpForm::encode(variables));
        });
        rt::HttpClient::setInstance(m_transport);
        m_notes.clear();
        g_notes = &m_notes;
        mvc::Facade::setInstance(std::make_shared<RecordingFacade>());
        // The slot outlives a test, and this read discards what an earlier one may have left in
        // it.
        DataStation::gi().getData();
    }
    void cleanup() {
        // The clock is already gone after the test with the real client, which runs without it.
        if (m_clock)
            advance(0); // deliver what a test left pending
        // Each test must end with its requests finished; one still active would go on retrying
        // into the next test.
        QCOMPARE(DataSubway::activeCount(), 0);
        g_notes = nullptr;
        mvc::Facade::reset();
        DataSubway::setFailureHook({});
        rt::HttpClient::setInstance(m_previousClient);
        m_transport.reset();
        m_clock.reset();
    }

    void logsSortedPairsWithSecretsMasked() {
        LogCapture cap;
        Variable v;
        v.setValue("MemberId", "kim");
        v.setValue("MemberPw", "s3cret pw");
        v.setValue("Email", "a@b.kr");
        v.setValue("MemIdx", 3196.0);
        v.setValue("Text", QStringLiteral("안녕 a&b"));
        // A plain-named variable masked for this request alone.
        v.setValue("Content", "code 123456");
        v.maskInLog("Content");
        DataSubway::startSubway("http://svc/Api/Echo.aspx", v);
        // MemberPw and Email are masked by their names alone, Content because of the call above.
        // Values are percent-encoded as UTF-8, so the & inside Text can't be taken for a
        // separator.
        const QString joined = "http://svc/Api/Echo.aspx?Content=****&Email=****&MemIdx=3196&MemberId=kim"
                               "&MemberPw=****&Text=%EC%95%88%EB%85%95%20a%26b";
        // The log has the whole address between two blank lines, then one line per pair.
        QCOMPARE(cap.lines().mid(0, 9), (QStringList{" ", joined, " ", "Content=****", "Email=****", "MemIdx=3196",
                                                     "MemberId=kim", "MemberPw=****",
                                                     "Text=%EC%95%88%EB%85%95%20a%26b"}));
        QVERIFY(!cap.lines().join("\n").contains("s3cret"));
        QVERIFY(!cap.lines().join("\n").contains("123456"));
        // The request itself carries the real values.
        QCOMPARE(m_transport->sent().first().variables.at(1).second, QStringLiteral("s3cret pw"));
        QCOMPARE(m_transport->sent().first().variables.at(5).second, QStringLiteral("code 123456"));
    }

    void emptyVariablesAndMethods() {
        LogCapture cap;
        DataSubway::startSubway("http://svc/Api/Echo.aspx");
        // Without variables the address still ends in a question mark and the list of pairs is one
        // empty line.
        QCOMPARE(cap.lines().mid(0, 4), (QStringList{" ", "http://svc/Api/Echo.aspx?", " ", ""}));
        Variable v;
        v.setValue("a", 1);
        DataSubway::startSubway("http://svc/Api/Echo.aspx", v, {}, DataSubway::Method::Post);
        // Both requests are on the wire before the clock moves; only their replies wait for
        // advance(). The method is Get unless the caller names another.
        QCOMPARE(m_transport->sent().at(0).method, HttpRequest::Method::Get);
        QCOMPARE(m_transport->sent().at(0).variables.size(), 1); // the request id alone
        QCOMPARE(m_transport->sent().at(1).method, HttpRequest::Method::Post);
        advance(0);
        QCOMPARE(DataSubway::activeCount(), 0);
    }

    // Every attempt of one request carries the same id; another request has its own; a caller's own
    // id (one write sent again as a new request) is kept. The id is not logged.
    void aRequestIdStaysTheSameAcrossAttempts() {
        LogCapture cap;
        // The attempts go out at 0, 3000 and 6000 ms: the first two fail and the third is
        // answered, all within the advance below.
        m_transport->failNext(2);
        auto first = DataSubway::startSubway("http://svc/Api/Echo.aspx", {}, [] {});
        advance(6000);
        QCOMPARE(m_transport->sent().size(), 3);
        // Collects each occurrence and not just the first, so an id added twice would show up as a
        // list of two.
        const auto idOf = [](const HttpRequest& request) {
            QStringList ids;
            for (const auto& [name, value] : request.variables)
                if (name == DataSubway::REQUEST_ID) ids << value;
            return ids;
        };
        QCOMPARE(idOf(m_transport->sent().at(0)), QStringList{first->requestId()});
        QCOMPARE(idOf(m_transport->sent().at(1)), QStringList{first->requestId()});
        QCOMPARE(idOf(m_transport->sent().at(2)), QStringList{first->requestId()});
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(first->requestId()).hasMatch());
        QVERIFY(!cap.lines().join("\n").contains(first->requestId()));

        auto second = DataSubway::startSubway("http://svc/Api/Echo.aspx");
        // The handle stays readable after its request has finished, so the two ids can still be
        // compared.
        QVERIFY(second->requestId() != first->requestId());
        Variable again;
        again.setValue(DataSubway::REQUEST_ID, first->requestId());
        DataSubway::startSubway("http://svc/Api/Echo.aspx", again);
        // One entry also shows that the layer does not add an id of its own beside the caller's.
        QCOMPARE(idOf(m_transport->sent().last()), QStringList{first->requestId()});
        advance(0);
    }

    // A reply of an expired session still reaches the callback (which keeps what it sent), then
    // the session hook; other replies never call it.
    void anExpiredSessionIsToldAfterTheCallback() {
        QStringList order;
        DataSubway::setSessionExpiredHook([&order](const QString& url) { order << "hook " + url; });
        // A 401 is treated as a reply: its body reaches the slot and the request is not retried.
        m_transport->route("/Api/Expired.aspx", [](const HttpRequest&) { return HttpResponse::reply(401, R"({"X":[]})"); });
        DataSubway::startSubway("http://svc/Api/Expired.aspx", {}, [&order] { order << "callback " + DataStation::gi().getData(); });
        DataSubway::startSubway("http://svc/Api/Echo.aspx", {}, [&order] { order << "echo"; });
        advance(0);
        // The hook refers to a local list and cleanup() does not clear it, so it has to go before
        // this test returns.
        DataSubway::setSessionExpiredHook({});
        // The hook of the first request runs before the second reply is handled, so the calls of
        // two requests do not mix.
        QCOMPARE(order, (QStringList{"callback {\"X\":[]}", "hook http://svc/Api/Expired.aspx", "echo"}));
        // Requests answered at the first attempt show no overlay.
        QCOMPARE(m_notes, QStringList{});
    }

    void variables() {
        Variable v;
        v.setValue("n", 20180305090502.0);
        v.setValue("f", 0.5);
        // Setting a name again replaces its value and keeps its first position, so "n" still comes
        // before "f".
        v.setValue("n", 7);
        v.setValue("none");
        QCOMPARE(v.getURLVariable(), (Variable::Pairs{{"n", "7"}, {"f", "0.5"}, {"none", ""}}));
        // The date comes from the manual clock, which makes the millisecond value of "dummy"
        // predictable.
        m_clock->clock().setDateTime(QDateTime::fromMSecsSinceEpoch(Q_INT64_C(1520208302123)));
        v.addDate();
        QCOMPARE(v.value("dummy"), QStringLiteral("1520208302123"));
    }

    void retriesUntilAReply() {
        LogCapture cap;
        m_transport->failNext(2);
        QStringList got;
        auto owner = std::make_shared<Owner>(&got);
        // The weak pointer observes the owner without keeping it alive, so it shows when the
        // request lets go.
        std::weak_ptr<Owner> watch = owner;
        Variable v;
        v.setValue("q", "1");
        DataSubway::startSubway("http://svc/Api/Echo.aspx", v, DataSubway::bind(owner, &Owner::response));
        owner.reset(); // the pending request keeps its owner alive
        advance(0);
        // The overlay appears with the first failure, not with the sending.
        QCOMPARE(m_notes, QStringList{"BaseView_MAKE_LOADING"});
        QCOMPARE(DataStation::gi().getData(), QString()); // a failed attempt leaves ""
        // Stopping one millisecond short and then stepping over it fixes the pause between
        // attempts at exactly 3000 ms.
        advance(2999);
        QCOMPARE(m_transport->sent().size(), 1);
        advance(1);
        QCOMPARE(m_transport->sent().size(), 2);
        advance(2999);
        QVERIFY(got.isEmpty());
        // At 5999 ms two attempts have failed and the callback has not run, so the request must
        // still hold its owner.
        QVERIFY(!watch.expired());
        advance(1);
        QCOMPARE(got, QStringList{"q=1"});
        // Two failures show a single overlay, which the reply takes down.
        QCOMPARE(m_notes, (QStringList{"BaseView_MAKE_LOADING", "BaseView_REMOVE_LOADING"}));
        QCOMPARE(overlayCount(), 0);
        // Each of the three attempts logs the address, but the two failures leave just one error
        // line.
        QCOMPARE(cap.linesWith("http://svc/Api/Echo.aspx?").size(), 3);
        QCOMPARE(cap.linesWith("IO error!").size(), 1);
        // Ten further retry periods pass to show that the timer stops after the answer.
        advance(30000);
        QCOMPARE(m_transport->sent().size(), 3);
        QCOMPARE(DataSubway::activeCount(), 0);
        QVERIFY(watch.expired()); // released once answered
    }

    void oneAttemptOnTheWire() {
        m_transport->failNext(1);
        m_transport->delayNext(7000, 1);
        int calls = 0;
        DataSubway::startSubway("http://svc/Api/Echo.aspx", {}, [&calls] { ++calls; });
        // The reply is due at 3000 + 7000 = 10000 ms. The next advance ends at 9999, just before
        // it.
        advance(3000); // first failed at 0; the second starts now and answers at 10000
        QCOMPARE(m_transport->sent().size(), 2);
        advance(6999);
        // A second attempt while one is still open could make the server carry out the same write
        // twice.
        QCOMPARE(m_transport->sent().size(), 2); // the ticks at 6000 and 9000 wait for it
        advance(1);
        QCOMPARE(calls, 1);
        QCOMPARE(overlayCount(), 0);
    }

    void serverErrorsRetryOtherStatusesAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("retried");
        QTest::newRow("500") << 500 << true;
        QTest::newRow("503") << 503 << true;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("200") << 200 << false;
    }
    void serverErrorsRetryOtherStatusesAnswer() {
        QFETCH(int, status);
        QFETCH(bool, retried);
        int n = 0;
        // Just the first reply carries the status under test. Later ones are 200, so a retried
        // request ends as well.
        m_transport->setFallback([&n, status](const HttpRequest&) {
            return HttpResponse::reply(++n == 1 ? status : 200, "body");
        });
        QStringList got;
        DataSubway::startSubway("http://svc/Other.aspx", {}, [&got] { got << DataStation::gi().getData(); });
        advance(0);
        // A server error does not reach the callback, while a 404 is handed over like any other
        // reply.
        QCOMPARE(got.size(), retried ? 0 : 1);
        advance(3000);
        QCOMPARE(got, QStringList{"body"});
        // A retried request leaves one notification for showing and one for removing the overlay;
        // an answered one leaves none.
        QCOMPARE(m_notes.size(), retried ? 2 : 0);
    }

    void outcomesAfterTheFirstReplyAreDropped() {
        auto client = std::make_shared<ScriptedClient>();
        rt::HttpClient::setInstance(client);
        QStringList got;
        DataSubway::startSubway("http://svc/Api/Echo.aspx", {}, [&got] { got << DataStation::gi().getData(); });
        // Delivery by hand takes effect at once, without moving the clock. Attempt 1 fails here
        // but stays deliverable, so it can report again after attempt 2 has won.
        client->deliver(1, HttpResponse::failure(HttpResponse::Outcome::NetworkFailure, "reset"));
        advance(3000);
        QCOMPARE(client->calls.size(), size_t(2));
        client->deliver(2, HttpResponse::reply(200, "newer"));
        // A late reply of the older attempt and a late failure change nothing, not even the slot.
        DataStation::gi().setData("untouched");
        client->deliver(1, HttpResponse::reply(200, "older"));
        client->deliver(2, HttpResponse::failure(HttpResponse::Outcome::NetworkFailure, "late"));
        // Three more retry periods pass, and the late failure must not have started a third
        // attempt.
        advance(9000);
        QCOMPARE(got, QStringList{"newer"});
        QCOMPARE(DataStation::gi().getData(), QStringLiteral("untouched"));
        QCOMPARE(client->calls.size(), size_t(2));
        QCOMPARE(m_notes, (QStringList{"BaseView_MAKE_LOADING", "BaseView_REMOVE_LOADING"}));
    }

    void refusalCountsAsNetworkFailure() {
        auto client = std::make_shared<ScriptedClient>();
        rt::HttpClient::setInstance(client);
        int calls = 0;
        DataSubway::startSubway("bad://x", {}, [&calls] { ++calls; });
        // A request the client refuses to send is retried after the same pause and shows the same
        // overlay, so the caller sees no difference from a lost connection.
        client->deliver(1, HttpResponse::failure(HttpResponse::Outcome::Refused, "scheme"));
        QCOMPARE(m_notes, QStringList{"BaseView_MAKE_LOADING"});
        advance(3000);
        client->deliver(2, HttpResponse::reply(200, "{}"));
        QCOMPARE(calls, 1);
        QCOMPARE(overlayCount(), 0);
    }

    void slotIsReadOnce() {
        DataStation::gi().setData("text");
        QCOMPARE(DataStation::gi().getData(), QStringLiteral("text"));
        // The second read finds the slot empty, so a reply can't be mistaken for the answer to a
        // later request.
        QCOMPARE(DataStation::gi().getData(), QString());
    }

    void failingCallbackIsCaught_data() {
        QTest::addColumn<QByteArray>("body");
        // The layer hands both bodies to the callback, since they come with status 200. The
        // failure arises when the callback decodes them.
        QTest::newRow("not JSON") << QByteArray("<html>error</html>");
        QTest::newRow("empty") << QByteArray();
    }
    void failingCallbackIsCaught() {
        QFETCH(QByteArray, body);
        m_transport->setFallback([body](const HttpRequest&) { return HttpResponse::reply(200, body); });
        LogCapture cap;
        QStringList failures;
        DataSubway::setFailureHook([&failures](const QString& url, const QString&) { failures << url; });
        bool after = false;
        DataSubway::startSubway("http://svc/Bad.aspx", {}, [&after] {
            // The decoder throws here and the next line is not reached. The layer catches the
            // exception, reports the address to the failure hook and still counts the request as
            // finished.
            JsonDecodeParser::decode(DataStation::gi().getData());
            after = true;
        });
        advance(0);
        QVERIFY(!after);
        QCOMPARE(failures, QStringList{"http://svc/Bad.aspx"});
        QCOMPARE(cap.linesWith("response handler failed").size(), 1);
        QCOMPARE(DataSubway::activeCount(), 0);
    }

    void decodesToleranly() {
        const JsonReader tree = JsonDecodeParser::decode(R"({"Table":[{"RetCode":"1","N":2}]})");
        QCOMPARE(tree["Table"][0]["RetCode"].asText(), QStringLiteral("1"));
        // A missing row reads as absent, but text that is not JSON at all, such as "OK" below,
        // throws.
        QVERIFY(tree["Table"][3]["RetCode"].isAbsent());
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, JsonDecodeParser::decode("OK"));
    }

    void endToEndThroughTheRealClient() {
        // A one-shot loopback server answering any request with the request line it read.
        QTcpServer server;
        // No port is given, so the system picks a free one; serverPort() supplies it for the
        // address below.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QByteArray seen;
        connect(&server, &QTcpServer::newConnection, &server, [&server, &seen] {
            QTcpSocket* socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, &seen] {
                // The request may arrive in several pieces, so the bytes are gathered until the
                // end can be recognised.
                seen += socket->readAll();
                // The anchor at the end means that the last digit of the id has arrived. The
                // encoded bytes are the UTF-8 form of 한, so this also checks how the real client
                // encodes the form.
                static const QRegularExpression end(QStringLiteral("a=1&b=%ED%95%9C&RequestId=[0-9a-f]{32}$"));
                if (!seen.contains("\r\n\r\n") || !end.match(QString::fromLatin1(seen)).hasMatch())
                    return;
                const QByteArray body = R"({"Echo":[{"RetCode":"1"}]})";
                // The exact length and the closing connection tell the client where the body ends.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                // Qt sends what is still waiting to be written before it closes the socket.
                socket->disconnectFromHost();
            });
        });
        m_clock.reset(); // the real client runs on the Qt event loop
        rt::HttpClient::setInstance(std::make_shared<rt::QtHttpClient>());
        QString reply;
        Variable v;
        v.setValue("a", 1);
        v.setValue("b", QStringLiteral("한"));
        // Sending returns at once; reply is filled in later by the callback, so it has to outlive
        // the wait below.
        DataSubway::startSubway(QStringLiteral("http://127.0.0.1:%1/Api/Echo.aspx").arg(server.serverPort()), v,
                                [&reply] { reply = JsonDecodeParser::decode(DataStation::gi().getData())
                                               ["Echo"][0]["RetCode"].asText(); },
                                DataSubway::Method::Post);
        // The wait runs the event loop, which serves both the server and the client in this one
        // thread, and gives up after ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(reply, QStringLiteral("1"), 10000);
        QVERIFY(seen.startsWith("POST /Api/Echo.aspx"));
        QVERIFY(seen.contains("application/x-www-form-urlencoded"));
        QCOMPARE(m_notes, QStringList{});
    }
};

QTEST_GUILESS_MAIN(tst_RequestLayer)
#include "tst_RequestLayer.moc"
