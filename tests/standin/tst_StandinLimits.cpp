#include "standin/RequestLog.h"
#include "standin/StandinServer.h"
#include "standin/StandinService.h"
#include "support/ManualClockScope.h"
#include "support/ScratchDir.h"

#include <QTcpSocket>
#include <QtTest>
#include <memory>

// The stand-in's HTTP server under clients that would starve it: idle and slow connections, too
// many connections, oversized heads and bodies. Real loopback sockets; the time-outs run on the
// manual clock, so the waits below are for the sockets' I/O only.
class TestStandinLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void keepAliveRequestsAreAnsweredInOrder();
    void idleAndSlowConnectionsAreClosed();
    void oversizedHeadsAndBodiesAreRefusedUnread_data();
    void oversizedHeadsAndBodiesAreRefusedUnread();
    void everyRequestIsAnsweredPastTheCap();
    void waitersGiveWayAtTheCap();

private:
    std::unique_ptr<QTcpSocket> connectClient();
    // Everything the server sends until it closes the connection.
    static QByteArray readToClose(QTcpSocket& socket);
    static QByteArray page(const QByteArray& extra = {}) {
        return "GET /Api/CommonCode.aspx?Cd=C25 HTTP/1.1\r\nHost: x\r\n" + extra + "\r\n";
    }

    std::unique_ptr<zeltest::ManualClockScope> m_clock;
    std::unique_ptr<zeltest::ScratchDir> m_dir;
    std::unique_ptr<standin::StandinService> m_service;
    std::unique_ptr<standin::StandinServer> m_server;
    quint16 m_port = 0;
    QStringList m_log;
};

void TestStandinLimits::init() {
    m_clock = std::make_unique<zeltest::ManualClockScope>();
    m_log.clear();
    standin::RequestLog::setSink([this](const QString& line) { m_log << line; });
    m_dir = std::make_unique<zeltest::ScratchDir>();
    m_service = std::make_unique<standin::StandinService>();
    standin::StandinService::Options options;
    options.dataDir = m_dir->path();
    options.makeSounds = false;
    options.passwordIterations = 10;
    QVERIFY(m_service->open(options));
    standin::StandinServer::Limits limits;
    limits.maxConnections = 4;
    limits.busyWaitMs = 500;
    limits.idleTimeoutMs = 1000;
    limits.requestTimeoutMs = 3000;
    limits.maxHeadBytes = 2048;
    limits.maxBodyBytes = 64 * 1024;
    m_server = std::make_unique<standin::StandinServer>(*m_service, limits);
    m_port = m_server->listenLocal(0);
    QVERIFY(m_port != 0);
}

void TestStandinLimits::cleanup() {
    m_server.reset();
    m_service.reset();
    m_dir.reset();
    standin::RequestLog::setSink({});
    m_clock.reset();
}

std::unique_ptr<QTcpSocket> TestStandinLimits::connectClient() {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, m_port);
    if (!socket->waitForConnected(5000))
        return nullptr;
    return socket;
}

QByteArray TestStandinLimits::readToClose(QTcpSocket& socket) {
    QByteArray all;
    QElapsedTimer limit;
    limit.start();
    // The server runs on this thread's event loop: the wait must run it (no blocking waitFor...).
    while (socket.state() != QAbstractSocket::UnconnectedState && limit.elapsed() < 5000) {
        QTest::qWait(5);
        all += socket.readAll();
    }
    return all + socket.readAll();
}

void TestStandinLimits::keepAliveRequestsAreAnsweredInOrder() {
    auto client = connectClient();
    QVERIFY(client);
    // Two requests in one write (pipelined), then a form whose "+" and escapes decode once.
    client->write(page() + page());
    client->write("POST /Api/CommonCode.aspx HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                  "Content-Length: 10\r\nConnection: close\r\n\r\nCd=C%32+5&");
    const QByteArray all = readToClose(*client);
    QCOMPARE(all.count("HTTP/1.1 200 OK"), 3);
    QCOMPARE(all.count("Connection: keep-alive"), 2);
    QCOMPARE(all.count("Connection: close"), 1);
    QCOMPARE(m_log.filter(QStringLiteral("POST /Api/CommonCode.aspx Cd=C2 5")).size(), 1);
}

void TestStandinLimits::idleAndSlowConnectionsAreClosed() {
    auto idle = connectClient();
    auto slow = connectClient();
    QVERIFY(idle && slow);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->openConnections(), 2, 5000);
    // The slow one sends half a head, then a byte now and then: the request's time-out still holds.
    slow->write("GET /Api/CommonCode.aspx HTTP/1.1\r\nHost");
    QVERIFY(slow->waitForBytesWritten(5000));
    QTest::qWait(50); // the socket's delivery to the server, not a time-out
    m_clock->clock().advance(999);
    QCOMPARE(idle->state(), QAbstractSocket::ConnectedState);
    m_clock->clock().advance(1);
    QTRY_COMPARE_WITH_TIMEOUT(idle->state(), QAbstractSocket::UnconnectedState, 5000);
    for (int i = 0; i < 3; ++i) {
        slow->write("x");
        QVERIFY(slow->waitForBytesWritten(5000));
        m_clock->clock().advance(500);
    }
    QCOMPARE(slow->state(), QAbstractSocket::ConnectedState);
    m_clock->clock().advance(500);
    QVERIFY(readToClose(*slow).startsWith("HTTP/1.1 408 Request Timeout"));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->openConnections(), 0, 5000);
    // The server is as good as new.
    auto next = connectClient();
    QVERIFY(next);
    next->write(page("Connection: close\r\n"));
    QVERIFY(readToClose(*next).startsWith("HTTP/1.1 200 OK"));
}

void TestStandinLimits::oversizedHeadsAndBodiesAreRefusedUnread_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    QTest::newRow("a body of a gigabyte, announced") << QByteArray("POST /Api/MemberLessonSaveV2.aspx HTTP/1.1\r\nContent-Type: "
                                                                   "application/x-www-form-urlencoded\r\nContent-Length: 1073741824\r\n\r\nMemIdx=1")
                                                     << QByteArray("413");
    QTest::newRow("a body just past the limit") << QByteArray("POST /Api/CommonCode.aspx HTTP/1.1\r\nContent-Length: 65537\r\n\r\n")
                                                << QByteArray("413");
    QTest::newRow("a head past the limit") << "GET /Api/CommonCode.aspx HTTP/1.1\r\nCookie: " + QByteArray(4096, 'c')
                                           << QByteArray("431");
    QTest::newRow("a chunked body") << QByteArray("POST /Api/CommonCode.aspx HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nCd=C2\r\n")
                                    << QByteArray("501");
    QTest::newRow("not HTTP") << QByteArray("\x16\x03\x01\x02\x01\r\n\r\n") << QByteArray("400");
}

void TestStandinLimits::oversizedHeadsAndBodiesAreRefusedUnread() {
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    auto client = connectClient();
    QVERIFY(client);
    client->write(request);
    const QByteArray reply = readToClose(*client);
    QVERIFY2(reply.startsWith("HTTP/1.1 " + status + ' '), reply.left(80).constData());
    QVERIFY(reply.contains("Connection: close"));
    QCOMPARE(m_log.filter(QStringLiteral("refused ") + QString::fromLatin1(status)).size(), 1);
    // No page ran.
    QCOMPARE(m_log.filter(QStringLiteral(".aspx")).size(), 0);
}

// Many more clients than the cap, each with requests one after the other on its kept-alive
// connection: the newcomers wait for room, and no request that has arrived is dropped for them.
void TestStandinLimits::everyRequestIsAnsweredPastTheCap() {
    constexpr int CLIENTS = 20;
    constexpr int REQUESTS = 5;
    struct Client {
        std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
        QByteArray received;
        int answered = 0;
    };
    std::vector<Client> clients(CLIENTS);
    for (Client& client : clients) {
        QTcpSocket* socket = client.socket.get();
        Client* self = &client;
        connect(socket, &QTcpSocket::connected, socket, [socket] { socket->write(page()); });
        connect(socket, &QTcpSocket::readyRead, socket, [socket, self] {
            self->received += socket->readAll();
            // One whole reply: its head and the body its length announces.
            for (qsizetype end; (end = self->received.indexOf("\r\n\r\n")) >= 0;) {
                const qsizetype at = self->received.indexOf("Content-Length: ");
                const qsizetype length = self->received.mid(at + 16, self->received.indexOf('\r', at) - at - 16).toLongLong();
                if (self->received.size() < end + 4 + length)
                    return;
                QVERIFY(self->received.startsWith("HTTP/1.1 200 OK"));
                self->received.remove(0, end + 4 + length);
                if (++self->answered < REQUESTS)
                    socket->write(page());
                else
                    socket->disconnectFromHost();
            }
        });
        socket->connectToHost(QHostAddress::LocalHost, m_port);
    }
    const auto answered = [&clients] {
        int all = 0;
        for (const Client& client : clients)
            all += client.answered;
        return all;
    };
    QElapsedTimer limit;
    limit.start();
    int mostOpen = 0;
    while (answered() < CLIENTS * REQUESTS && limit.elapsed() < 20000) {
        QTest::qWait(2);
        mostOpen = std::max(mostOpen, m_server->openConnections());
    }
    QCOMPARE(answered(), CLIENTS * REQUESTS);
    QVERIFY(mostOpen <= 4);
}

// At the cap, connections that wait for a request, or for the rest of one, give way to the
// newcomers once they have waited the busy wait; before that nobody is closed.
void TestStandinLimits::waitersGiveWayAtTheCap() {
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    for (int i = 0; i < 4; ++i) {
        flood.push_back(connectClient());
        QVERIFY(flood.back());
        if (i % 2 == 0)
            flood.back()->write("GET /Api/CommonCode.aspx HTTP/1.1\r\n"); // half a head; the others idle
        QTRY_COMPARE_WITH_TIMEOUT(m_server->openConnections(), i + 1, 5000);
    }
    auto page = connectClient();
    QVERIFY(page);
    page->write(TestStandinLimits::page("Connection: close\r\n"));
    QTest::qWait(50); // the socket's delivery, not a time-out
    m_clock->clock().advance(499);
    QTest::qWait(50);
    QCOMPARE(page->bytesAvailable(), 0);
    for (const auto& socket : flood)
        QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
    m_clock->clock().advance(1);
    QVERIFY(readToClose(*page).startsWith("HTTP/1.1 200 OK"));
    for (const auto& socket : flood)
        QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->openConnections(), 0, 5000);
}

QTEST_GUILESS_MAIN(TestStandinLimits)
#include "tst_StandinLimits.moc"
