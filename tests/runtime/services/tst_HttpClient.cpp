/*
 * Checks form encoding and two HTTP clients that share one interface: a scripted in-process
 * transport and the Qt one. The in-process tests move a manual clock, so they can say exactly when
 * a reply is due; the Qt tests talk to a loopback server and wait on the event loop. In both,
 * send() returns first and the callback comes later, at most once, and not at all after a cancel
 * or once the owner or client is gone. Replies are turned into short strings by describe() and
 * compared in order of arrival.
 */
#include "runtime/services/HttpForm.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/QtHttpClient.h"
#include "runtime/services/LoopbackHttpServer.h"
#include "support/ManualClockScope.h"
#include "support/Recorder.h"

#include <QtTest>

using rt::HttpForm;
using rt::HttpRequest;
using rt::HttpResponse;
using Outcome = rt::HttpResponse::Outcome;

namespace {
// Stands for the object a request belongs to; destroying it must silence the callback.
class Owner : public rt::Trackable {};

// Any answered request counts as completed whatever its status, so a 404 with the body "gone"
// gives "404:gone". Failures and refusals carry no status or body.
QString describe(const HttpResponse& r) {
    switch (r.outcome) {
    case Outcome::Completed: return QString::number(r.status) + u':' + r.text();
    case Outcome::NetworkFailure: return QStringLiteral("failure");
    case Outcome::Refused: return QStringLiteral("refused");
    }
    // Reached only by a value outside the three outcomes; the switch has no default.
    return {};
}

HttpRequest request(const QString& url, HttpRequest::Method method = HttpRequest::Method::Get,
                    HttpForm::Variables vars = {}) {
    HttpRequest r;
    r.url = url;
    r.method = method;
    r.variables = std::move(vars);
    return r;
}

// Values that break careless encoding: separators inside a value, a plus sign next to a real
// space, Korean text, a percent sign, and an empty value that must not be dropped.
const HttpForm::Variables awkward = {
    {QStringLiteral("MemberId"), QStringLiteral("kim&lee=1+2 3")},
    {QStringLiteral("word"), QStringLiteral("사과 apple/%")},
    {QStringLiteral("empty"), QString()},
};
} // namespace

class TestHttpClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formEncodingRoundTrips();
    void inProcessRoutesByPathAndAnswersLater();
    void inProcessFaults_data();
    void inProcessFaults();
    void inProcessCancelDeadOwnerAndGoneTransportAreSilent();
    void refusals_data();
    void refusals();
    void realGetAndPostCarryVariables();
    void realOutcomes_data();
    void realOutcomes();
    void realKeepsCookiesPerClient();
    void realCancelAndGoneClientAreSilent();
};

void TestHttpClient::formEncodingRoundTrips() {
    const QByteArray wire = HttpForm::encode(awkward);
    QVERIFY(!wire.contains(' '));
    // Three variables need two separators. A third would mean that the ampersand in "kim&lee" was
    // left unescaped.
    QCOMPARE(wire.count('&'), 2);
    QCOMPARE(HttpForm::decode(wire), awkward);
    // Decoding reads a plus as a space and accepts a name without an equals sign, giving it an
    // empty value.
    QCOMPARE(HttpForm::decode("a=x+y&b"), (HttpForm::Variables{{"a", "x y"}, {"b", ""}}));
    // An existing query is kept and the new variables are added behind it; here the space is
    // written as %20.
    QCOMPARE(HttpForm::withQuery("http://h/p.aspx?z=1", {{"a", "b c"}}).toString(QUrl::FullyEncoded),
             QString("http://h/p.aspx?z=1&a=b%20c"));
}

void TestHttpClient::inProcessRoutesByPathAndAnswersLater() {
    zeltest::ManualClockScope clock;
    rt::InProcessHttpTransport transport;
    // Routes match on the path alone, and the page sees the request's variables as they were
    // given, before any encoding.
    transport.route("/Api/Echo.aspx", [](const HttpRequest& r) {
        return HttpResponse::reply(200, r.variables.value(0).second.toUtf8());
    });
    // The fallback answers paths that have no route of their own.
    transport.setFallback([](const HttpRequest& r) { return HttpResponse::reply(200, "any " + QUrl(r.url).path().toUtf8()); });
    zeltest::Recorder rec;
    auto record = [&](const HttpResponse& r) { rec.add(describe(r)); };

    transport.send(request("http://svc/Api/Echo.aspx", HttpRequest::Method::Post, {{"v", "안녕"}}), record);
    transport.send(request("http://svc/Other.aspx"), record);
    QCOMPARE(rec.joined(), QString()); // never inside send
    QCOMPARE(transport.pendingCount(), 2);
    // One turn delivers both replies, in the order in which they were sent.
    clock->runPending();
    QCOMPARE(rec.joined(), QString("200:안녕,200:any /Other.aspx"));
    QCOMPARE(transport.sent().size(), 2);
    QCOMPARE(transport.sent().at(0).method, HttpRequest::Method::Post);

    // Without a route or a fallback, a request is still answered, with 404 and an empty body.
    rt::InProcessHttpTransport bare;
    bare.send(request("http://svc/Missing.aspx"), record);
    clock->runPending();
    QCOMPARE(rec.log().last(), QString("404:"));

    // A throwing page is a server error, not an exception through the event loop.
    bare.route("/Boom.aspx", [](const HttpRequest&) -> HttpResponse { throw std::runtime_error("boom"); });
    bare.send(request("http://svc/Boom.aspx"), record);
    clock->runPending();
    QCOMPARE(rec.log().last(), QString("500:"));

    // A page that adds pages while it answers keeps its own state to the end.
    const int tag = 7;
    // The tag is read only after the loop. If adding 200 routes moved or destroyed the running
    // handler, its captured copy would be lost before the reply is built.
    bare.route("/Grow.aspx", [&bare, tag](const HttpRequest&) {
        for (int i = 0; i < 200; ++i) bare.route(QStringLiteral("/G%1.aspx").arg(i), nullptr);
        return HttpResponse::reply(200, QByteArray::number(tag));
    });
    bare.send(request("http://svc/Grow.aspx"), record);
    clock->runPending();
    QCOMPARE(rec.log().last(), QString("200:7"));

    // A reply handler that throws is stopped where it is called; the next reply still comes.
    bare.send(request("http://svc/Missing.aspx"), [](const HttpResponse&) { throw std::runtime_error("bad reply"); });
    bare.send(request("http://svc/Missing.aspx"), record);
    clock->runPending();
    // The six entries are two from the first transport, then 404, 500, 200:7 and the last 404. The
    // throwing handler added none.
    QCOMPARE(rec.log().size(), 6);
    QCOMPARE(rec.log().last(), QString("404:"));
}

// Both expected columns hold the whole log so far, not just what is new. A 600 ms delay therefore
// shows nothing after the first turn and "200:ok" after the further second, while a dropped
// request stays silent in both.
void TestHttpClient::inProcessFaults_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("faultPath");
    QTest::addColumn<QString>("atOnce");   // after the 0 ms turn
    QTest::addColumn<QString>("later");    // after 1 s more
    QTest::newRow("none") << "" << "" << "200:ok" << "200:ok";
    QTest::newRow("fail") << "fail" << "" << "failure" << "failure";
    QTest::newRow("drop") << "drop" << "" << "" << "";
    QTest::newRow("delay") << "delay" << "" << "" << "200:ok";
    QTest::newRow("fault on another page") << "fail" << "/Other.aspx" << "200:ok" << "200:ok";
    QTest::newRow("fault on this page") << "drop" << "/P.aspx" << "" << "";
}

void TestHttpClient::inProcessFaults() {
    QFETCH(QString, fault);
    QFETCH(QString, faultPath);
    QFETCH(QString, atOnce);
    QFETCH(QString, later);
    zeltest::ManualClockScope clock;
    rt::InProcessHttpTransport transport;
    transport.route("/P.aspx", [](const HttpRequest&) { return HttpResponse::reply(200, "ok"); });
    // The count says how many requests are hit. An empty path applies the fault to whichever page
    // is asked for next.
    if (fault == "fail") transport.failNext(1, faultPath);
    if (fault == "drop") transport.dropNext(1, faultPath);
    if (fault == "delay") transport.delayNext(600, 1, faultPath);

    zeltest::Recorder rec;
    transport.send(request("http://svc/P.aspx"), [&](const HttpResponse& r) { rec.add(describe(r)); });
    clock->runPending();
    QCOMPARE(rec.joined(), atOnce);
    clock->advance(1000);
    QCOMPARE(rec.joined(), later);

    // The fault was used up: the next request is answered normally.
    rec.clear();
    // In the row that names another page the fault is still waiting, but it does not touch this
    // path.
    transport.send(request("http://svc/P.aspx"), [&](const HttpResponse& r) { rec.add(describe(r)); });
    clock->runPending();
    QCOMPARE(rec.joined(), QString("200:ok"));
}

void TestHttpClient::inProcessCancelDeadOwnerAndGoneTransportAreSilent() {
    zeltest::ManualClockScope clock;
    zeltest::Recorder rec;
    auto transport = std::make_shared<rt::InProcessHttpTransport>();
    // No routes are set, so any reply that got through would be logged as "404:". An empty log
    // therefore proves silence.
    const auto record = [&](const HttpResponse& r) { rec.add(describe(r)); };

    const rt::HttpCallId cancelled = transport->send(request("http://svc/A"), record);
    transport->cancel(cancelled);
    transport->cancel(9999); // unknown: nothing
    {
        auto owner = std::make_shared<Owner>();
        // The owner dies at the end of this block, while its reply is still pending.
        transport->send(request("http://svc/B"), record, owner.get());
    }
    // Set only now, so the first two requests would have been due in the coming turn, while the
    // third is still waiting when the transport is destroyed.
    transport->setDelay(100);
    transport->send(request("http://svc/C"), record);
    clock->runPending();
    QCOMPARE(rec.joined(), QString());
    transport.reset(); // gone with a reply still due
    // Goes past the 100 ms at which the last reply was due; its timer must not reach the destroyed
    // transport.
    clock->advance(200);
    QCOMPARE(rec.joined(), QString());
}

void TestHttpClient::refusals_data() {
    QTest::addColumn<bool>("real");
    QTest::addColumn<QString>("url");
    for (bool real : {false, true}) {
        // Each address is tested with both clients, so the prefix keeps the row names distinct.
        const char* kind = real ? "qt " : "in-process ";
        QTest::newRow(QByteArray(kind).append("ftp").constData()) << real << "ftp://127.0.0.1/x";
        QTest::newRow(QByteArray(kind).append("file").constData()) << real << "file:///etc/passwd";
        QTest::newRow(QByteArray(kind).append("relative").constData()) << real << "Api/Login.aspx";
        QTest::newRow(QByteArray(kind).append("no host").constData()) << real << "http://";
        QTest::newRow(QByteArray(kind).append("empty").constData()) << real << "";
    }
}

void TestHttpClient::refusals() {
    QFETCH(bool, real);
    QFETCH(QString, url);
    zeltest::ManualClockScope clock;
    std::shared_ptr<rt::HttpClient> client;
    // Both clients are used through the base type, so the same expectations hold for either.
    if (real) client = std::make_shared<rt::QtHttpClient>();
    else client = std::make_shared<rt::InProcessHttpTransport>();
    QStringList outcomes;
    client->send(request(url), [&](const HttpResponse& r) { outcomes << describe(r); });
    // A refusal is also reported later, never from inside send().
    QVERIFY(outcomes.isEmpty());
    clock->runPending();
    // Running the manual clock delivers what is due on it; the waiting macro also turns the Qt
    // event loop for anything queued there.
    QTRY_COMPARE(outcomes, QStringList{"refused"});
    // One more turn gives a second callback the chance to show up before the count is checked.
    QTest::qWait(0);
    QCOMPARE(outcomes.size(), 1);
}

void TestHttpClient::realGetAndPostCarryVariables() {
    zeltest::LoopbackHttpServer server([](const zeltest::LoopbackRequest&) {
        // Korean text in the reply shows that the body is read as UTF-8.
        return zeltest::LoopbackHttpServer::reply(200, QStringLiteral("{\"msg\":\"학습 완료\"}").toUtf8());
    });
    rt::QtHttpClient client;
    QStringList outcomes;
    const auto record = [&](const HttpResponse& r) { outcomes << describe(r); };
    client.send(request(server.url("/Api/Get.aspx"), HttpRequest::Method::Get, awkward), record);
    // The second request goes out only after the first has finished, which fixes the order of the
    // received list checked below.
    QTRY_COMPARE(outcomes.size(), 1);
    client.send(request(server.url("/Api/Post.aspx"), HttpRequest::Method::Post, awkward), record);
    QTRY_COMPARE(outcomes.size(), 2);
    QCOMPARE(outcomes.at(0), QString("200:{\"msg\":\"학습 완료\"}"));
    QCOMPARE(outcomes.at(1), outcomes.at(0));

    const auto& got = server.received();
    QCOMPARE(got.size(), 2);
    QCOMPARE(got[0].method, QByteArray("GET"));
    QVERIFY(got[0].target.startsWith("/Api/Get.aspx?"));
    // A GET carries its variables in the query, so everything after the question mark must decode
    // to the same list.
    QCOMPARE(HttpForm::decode(got[0].target.mid(got[0].target.indexOf('?') + 1)), awkward);
    QCOMPARE(got[1].method, QByteArray("POST"));
    // A POST leaves the address bare and puts the variables in the body.
    QCOMPARE(got[1].target, QByteArray("/Api/Post.aspx"));
    QCOMPARE(got[1].headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(HttpForm::decode(got[1].body), awkward);
}

// An HTTP error status is still a reply, with its body kept. A failure means that no whole reply
// arrived: 5 bytes of a promised 200, silence until the timeout, or a closed port.
void TestHttpClient::realOutcomes_data() {
    QTest::addColumn<QByteArray>("answer"); // empty: the server never answers
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<QString>("expected");
    QTest::newRow("error status is a reply") << zeltest::LoopbackHttpServer::reply(404, "gone") << false << "404:gone";
    QTest::newRow("server error is a reply") << zeltest::LoopbackHttpServer::reply(500, "oops") << false << "500:oops";
    QTest::newRow("empty body") << zeltest::LoopbackHttpServer::reply(200, "") << false << "200:";
    QTest::newRow("reply cut short") << zeltest::LoopbackHttpServer::cutShort("{\"a\":", 200) << false << "failure";
    QTest::newRow("no answer times out") << QByteArray() << false << "failure";
    QTest::newRow("connection refused") << QByteArray() << true << "failure";
}

void TestHttpClient::realOutcomes() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, closedPort);
    QFETCH(QString, expected);
    zeltest::LoopbackHttpServer server([&](const zeltest::LoopbackRequest&) { return answer; });
    rt::QtHttpClient client;
    HttpRequest r = request(closedPort ? QStringLiteral("http://127.0.0.1:%1/x").arg(zeltest::LoopbackHttpServer::closedPort())
                                       : server.url("/x"));
    // Short enough for the unanswered row to time out well within the 5 seconds allowed below.
    r.timeoutMs = 300;
    QStringList outcomes;
    client.send(r, [&](const HttpResponse& reply) { outcomes << describe(reply); });
    QTRY_COMPARE_WITH_TIMEOUT(outcomes, QStringList{expected}, 5000);
    // Leaves time for a second callback, for example a timeout firing after the reply, before the
    // count is checked.
    QTest::qWait(50);
    QCOMPARE(outcomes.size(), 1);
    // A finished request must be forgotten by the client, however it ended.
    QCOMPARE(client.pendingCount(), 0);
}

void TestHttpClient::realKeepsCookiesPerClient() {
    zeltest::LoopbackHttpServer server([](const zeltest::LoopbackRequest& r) {
        if (r.target.startsWith("/login"))
            return zeltest::LoopbackHttpServer::reply(200, "in", "Set-Cookie: sid=abc123; Path=/\r\n");
        // Every other page sends back the Cookie header it received, so the reply text shows what
        // the client sent.
        return zeltest::LoopbackHttpServer::reply(200, r.headers.value("cookie"));
    });
    rt::QtHttpClient client;
    rt::QtHttpClient other;
    QStringList outcomes;
    const auto record = [&](const HttpResponse& reply) { outcomes << describe(reply); };
    client.send(request(server.url("/login")), record);
    // The login reply must have arrived before the next request, or there would be no cookie to
    // send yet.
    QTRY_COMPARE(outcomes.size(), 1);
    client.send(request(server.url("/me")), record);
    QTRY_COMPARE(outcomes.size(), 2);
    other.send(request(server.url("/me")), record);
    QTRY_COMPARE(outcomes.size(), 3);
    // The second client never logged in, so its empty body proves that cookies are not shared
    // between clients.
    QCOMPARE(outcomes, (QStringList{"200:in", "200:sid=abc123", "200:"}));
}

void TestHttpClient::realCancelAndGoneClientAreSilent() {
    // An empty answer keeps the connection silent, so all three requests stay open until the
    // client side ends them.
    zeltest::LoopbackHttpServer server([](const zeltest::LoopbackRequest&) { return QByteArray(); });
    QStringList outcomes;
    const auto record = [&](const HttpResponse& reply) { outcomes << describe(reply); };
    {
        auto owner = std::make_shared<Owner>();
        auto client = std::make_unique<rt::QtHttpClient>();
        const rt::HttpCallId id = client->send(request(server.url("/a")), record);
        client->send(request(server.url("/b")), record);
        client->send(request(server.url("/c")), record, owner.get());
        // Waits until every request has reached the server, so each one is ended while in flight
        // and not before it started.
        QTRY_COMPARE(server.received().size(), 3);
        client->cancel(id);
        // The three requests end in different ways: the first is cancelled, the third loses its
        // owner here, and the second is still open when the client is destroyed at the end of the
        // block.
        owner.reset();
    }
    // Gives late callbacks time to arrive; the list they would write to outlives the client.
    QTest::qWait(50);
    QVERIFY(outcomes.isEmpty());
}

QTEST_MAIN(TestHttpClient)
#include "tst_HttpClient.moc"
