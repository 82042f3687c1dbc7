#include "StandinServer.h"

#include "RequestLog.h"
#include "StandinService.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Trackable.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <limits>
#include <optional>
#include <sys/socket.h>

namespace standin {

namespace {

// What the socket may hold unread before it stops reading from the network.
constexpr qint64 SOCKET_BUFFER = 64 * 1024;
// Qt's own queue of accepted connections waiting to be served, and the kernel's behind it: at the
// cap, newcomers wait there (the kernel holds at most its own limit, somaxconn).
constexpr int PENDING_QUEUE = 16;
constexpr int LISTEN_BACKLOG = 1024;
// After a refusal, the rest of what the client sends is read and dropped this long at most, so
// that the refusal reaches it before the connection closes.
constexpr int DRAIN_MS = 2000;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Form and query pairs, decoded in one pass ("+" is a space); a later pair of a name wins.
void addPairs(QHash<QString, QString>& variables, const QByteArray& encoded) {
    const auto decode = [](QByteArray part) {
        part.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
    };
    for (const QByteArray& pair : encoded.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        variables.insert(decode(eq < 0 ? pair : pair.left(eq)), eq < 0 ? QString() : decode(pair.mid(eq + 1)));
    }
}

void addCookies(QHash<QString, QString>& cookies, const QByteArray& header) {
    for (const QByteArray& part : header.split(';')) {
        const qsizetype eq = part.indexOf('=');
        if (eq > 0)
            cookies.insert(QString::fromLatin1(part.left(eq).trimmed()), QString::fromLatin1(part.mid(eq + 1).trimmed()));
    }
}

// The head of one request, as read off the wire.
struct Head {
    QByteArray method;
    QByteArray target;
    bool keepAlive = true;
    qsizetype contentLength = 0;
    bool chunked = false;
    bool expectsContinue = false;
    QByteArray contentType;
    QByteArray cookie;
};

// The head's text up to (not including) the blank line; false when it is not HTTP/1.x.
bool parseHead(const QByteArray& text, Head& head) {
    const QList<QByteArray> lines = text.split('\n');
    const QList<QByteArray> start = lines.first().trimmed().split(' ');
    if (start.size() != 3 || !start[2].startsWith("HTTP/1.") || start[0].isEmpty() || start[1].isEmpty())
        return false;
    head.method = start[0];
    head.target = start[1];
    head.keepAlive = start[2] != "HTTP/1.0";
    bool hasLength = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.startsWith(' ') || line.startsWith('\t'))
            return false; // folded header lines are obsolete
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return false;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qlonglong length = value.toLongLong(&ok);
            if (!ok || length < 0 || (hasLength && length != head.contentLength))
                return false;
            head.contentLength = static_cast<qsizetype>(std::min<qlonglong>(length, std::numeric_limits<qsizetype>::max()));
            hasLength = true;
        } else if (name == "transfer-encoding") {
            head.chunked = true;
        } else if (name == "connection") {
            const QByteArray token = value.toLower();
            if (token.contains("close"))
                head.keepAlive = false;
            else if (token.contains("keep-alive"))
                head.keepAlive = true;
        } else if (name == "expect") {
            head.expectsContinue = value.toLower() == "100-continue";
        } else if (name == "content-type") {
            head.contentType = value.toLower();
        } else if (name == "cookie") {
            head.cookie += (head.cookie.isEmpty() ? "" : "; ") + value;
        }
    }
    return true;
}

ServiceRequest toServiceRequest(const Head& head, const QByteArray& body) {
    ServiceRequest out;
    QByteArray target = head.target;
    // The absolute form ("http://host/path") names the same path.
    if (target.startsWith("http://") || target.startsWith("https://")) {
        const qsizetype slash = target.indexOf('/', target.indexOf("//") + 2);
        target = slash < 0 ? QByteArray("/") : target.mid(slash);
    }
    const qsizetype question = target.indexOf('?');
    out.path = QString::fromUtf8(QByteArray::fromPercentEncoding(question < 0 ? target : target.left(question)));
    out.method = head.method == "POST" ? QStringLiteral("POST") : head.method == "GET" ? QStringLiteral("GET") : QStringLiteral("OTHER");
    if (question >= 0)
        addPairs(out.variables, target.mid(question + 1));
    if (head.method == "POST" && head.contentType.startsWith("application/x-www-form-urlencoded"))
        addPairs(out.variables, body);
    addCookies(out.cookies, head.cookie);
    return out;
}

} // namespace

// One client connection: reads requests one after the other, within the limits, and answers each.
class StandinServer::Connection final : public QObject, public rt::Trackable {
public:
    Connection(StandinServer& server, QTcpSocket* socket) : QObject(&server), m_server(server), m_socket(socket) {
        m_socket->setParent(this);
        m_socket->setReadBufferSize(SOCKET_BUFFER);
        // A reply goes out as one write; without this a kept-alive client would wait for its
        // delayed acknowledgement before the reply's last segment.
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(m_socket, &QTcpSocket::readyRead, this, [this] { onReadable(); });
        QObject::connect(m_socket, &QTcpSocket::disconnected, this, [this] { close(); });
        QObject::connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { onWritten(); });
        arm(limits().idleTimeoutMs);
        // A connection that waited in the queue may have its request (or its end) read already:
        // the socket told of it before anyone listened.
        if (m_socket->bytesAvailable() > 0 || m_socket->state() != QAbstractSocket::ConnectedState)
            QMetaObject::invokeMethod(this, [this] {
                if (m_socket->bytesAvailable() > 0)
                    onReadable();
                else if (m_socket->state() != QAbstractSocket::ConnectedState)
                    close();
            }, Qt::QueuedConnection);
    }
    ~Connection() override { disarm(); }

    // How long it has waited for a request to come or to arrive whole, when it is waiting: not
    // while it drains after its last reply, nor while a byte of its next request is unread.
    std::optional<qint64> waitingFor(qint64 now) const {
        if (m_state != State::Head && m_state != State::Body)
            return std::nullopt;
        if (m_socket->bytesAvailable() > 0 || hasUnreadBytes())
            return std::nullopt;
        return now - m_since;
    }
    void close() {
        if (m_state == State::Closed)
            return;
        m_state = State::Closed;
        disarm();
        m_socket->abort();
        m_server.forget(this);
        deleteLater();
    }

private:
    enum class State { Head, Body, Draining, Closed };

    const Limits& limits() const { return m_server.m_limits; }

    // Bytes the kernel holds for this connection that the socket has not taken yet.
    bool hasUnreadBytes() const {
        char byte = 0;
        return ::recv(static_cast<int>(m_socket->socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }

    void arm(int ms) {
        disarm();
        m_since = rt::Clock::instance().now();
        m_clock = rt::Clock::sharedInstance();
        m_timer = m_clock.lock()->setTimeout(ms, [this] { onTimeout(); }, this);
    }
    void disarm() {
        if (const auto clock = m_clock.lock(); clock && m_timer != 0)
            clock->clear(m_timer);
        m_timer = 0;
    }

    void onReadable() {
        if (m_state == State::Closed)
            return;
        if (m_state == State::Draining) {
            m_socket->readAll();
            return;
        }
        // Only what the current step may still take is read; the socket holds the rest unread.
        const qsizetype room = m_state == State::Head ? limits().maxHeadBytes + 4 - m_buffer.size()
                                                      : m_head.contentLength - m_buffer.size();
        if (room > 0)
            m_buffer += m_socket->read(room);
        process();
    }

    void process() {
        while (m_state == State::Head || m_state == State::Body) {
            if (m_state == State::Head) {
                if (m_buffer.isEmpty())
                    return;
                if (!m_requestStarted) {
                    // The whole request must arrive within its time-out, however slowly it drips.
                    m_requestStarted = true;
                    arm(limits().requestTimeoutMs);
                }
                const qsizetype end = m_buffer.indexOf("\r\n\r\n");
                if (end < 0 || end > limits().maxHeadBytes) {
                    if (m_buffer.size() > limits().maxHeadBytes)
                        return refuse(431, QStringLiteral("request head over %1 bytes").arg(limits().maxHeadBytes));
                    return;
                }
                m_head = Head();
                if (!parseHead(m_buffer.left(end).replace("\r\n", "\n"), m_head))
                    return refuse(400, QStringLiteral("malformed request head"));
                m_buffer.remove(0, end + 4);
                if (m_head.chunked)
                    return refuse(501, QStringLiteral("chunked request body"));
                if (m_head.contentLength > limits().maxBodyBytes)
                    return refuse(413, QStringLiteral("request body of %1 bytes").arg(m_head.contentLength));
                if (m_head.expectsContinue && m_head.contentLength > 0)
                    m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
                m_state = State::Body;
                // Pipelined bytes past this body stay for the next request.
                m_pipelined = m_buffer.mid(m_head.contentLength);
                m_buffer.truncate(std::min(m_buffer.size(), m_head.contentLength));
            }
            if (m_buffer.size() < m_head.contentLength) {
                m_buffer += m_socket->read(m_head.contentLength - m_buffer.size());
                if (m_buffer.size() < m_head.contentLength)
                    return;
            }
            answer(m_server.m_service.handle(toServiceRequest(m_head, m_buffer)), m_head.keepAlive);
            if (m_state != State::Head)
                return;
            m_buffer = std::move(m_pipelined) + m_socket->read(limits().maxHeadBytes + 4);
            m_pipelined.clear();
        }
    }

    void answer(const ServiceReply& reply, bool keepAlive) {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
        out += "Content-Type: " + reply.contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        out += "Cache-Control: no-store\r\n";
        for (const QByteArray& cookie : reply.setCookies)
            out += "Set-Cookie: " + cookie + "\r\n";
        out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
        out += reply.body;
        m_socket->write(out);
        if (keepAlive) {
            m_state = State::Head;
            m_requestStarted = false;
            arm(limits().idleTimeoutMs);
        } else {
            drain();
        }
    }

    // Answers with an error status and ends the connection; what the client still sends is dropped.
    void refuse(int status, const QString& why) {
        RequestLog::write(QStringLiteral("refused %1: %2").arg(status).arg(why));
        m_buffer.clear();
        m_pipelined.clear();
        answer(ServiceReply::httpStatus(status, QString::fromLatin1(reasonPhrase(status))), false);
    }

    void drain() {
        m_state = State::Draining;
        m_buffer.clear();
        m_socket->readAll();
        arm(DRAIN_MS);
        onWritten();
    }

    void onWritten() {
        // Once the last answer is out, the sending side is shut; the client then sees the end.
        if (m_state == State::Draining && m_socket->bytesToWrite() == 0 && m_socket->state() == QAbstractSocket::ConnectedState) {
            m_socket->flush();
            ::shutdown(static_cast<int>(m_socket->socketDescriptor()), SHUT_WR);
        }
    }

    void onTimeout() {
        m_timer = 0;
        if (m_state == State::Head && m_requestStarted && !m_buffer.isEmpty())
            return refuse(408, QStringLiteral("request not complete within %1 ms").arg(limits().requestTimeoutMs));
        if (m_state == State::Body)
            return refuse(408, QStringLiteral("request not complete within %1 ms").arg(limits().requestTimeoutMs));
        close();
    }

    StandinServer& m_server;
    QTcpSocket* m_socket;
    State m_state = State::Head;
    Head m_head;
    QByteArray m_buffer;
    QByteArray m_pipelined;
    bool m_requestStarted = false;
    std::weak_ptr<rt::Clock> m_clock;
    rt::TimerId m_timer = 0;
    qint64 m_since = 0;
};

StandinServer::StandinServer(StandinService& service, QObject* parent) : StandinServer(service, Limits(), parent) {}

StandinServer::StandinServer(StandinService& service, const Limits& limits, QObject* parent)
    : QObject(parent), m_service(service), m_limits(limits) {
    m_listener.setMaxPendingConnections(PENDING_QUEUE);
    m_listener.setListenBacklogSize(LISTEN_BACKLOG);
    connect(&m_listener, &QTcpServer::newConnection, this, [this] { takePending(); });
}

StandinServer::~StandinServer() {
    if (const auto clock = m_clock.lock(); clock && m_roomCheck != 0)
        clock->clear(m_roomCheck);
    m_listener.close();
    m_taking = true; // nothing new is taken while the open ones go
    // The connections are this server's children: they go first, their timers with them.
    qDeleteAll(children());
}

quint16 StandinServer::listenLocal(quint16 port) {
    if (!m_listener.listen(QHostAddress::LocalHost, port))
        return 0;
    return m_listener.serverPort();
}

void StandinServer::takePending() {
    if (m_taking)
        return;
    m_taking = true;
    while (m_listener.hasPendingConnections() && static_cast<int>(m_connections.size()) < m_limits.maxConnections) {
        QTcpSocket* socket = m_listener.nextPendingConnection();
        if (!socket)
            break;
        m_connections.push_back(new Connection(*this, socket));
    }
    m_taking = false;
    if (m_listener.hasPendingConnections())
        makeRoom();
}

void StandinServer::makeRoom() {
    if (m_roomCheck != 0)
        return; // a look is due
    const qint64 now = rt::Clock::instance().now();
    std::vector<Connection*> overdue;
    qint64 longest = -1;
    for (Connection* connection : m_connections) {
        const auto waited = connection->waitingFor(now);
        if (!waited)
            continue;
        if (*waited >= m_limits.busyWaitMs)
            overdue.push_back(connection);
        else
            longest = std::max(longest, *waited);
    }
    if (!overdue.empty()) {
        // Each close takes the next newcomer in its place.
        for (Connection* connection : overdue)
            connection->close();
        return;
    }
    // Nothing waits yet (every one is busy with a request): look again when the first waiter is
    // due, or after a full wait when none waits now.
    const qint64 delay = longest < 0 ? m_limits.busyWaitMs : m_limits.busyWaitMs - longest;
    m_clock = rt::Clock::sharedInstance();
    m_roomCheck = m_clock.lock()->setTimeout(static_cast<int>(std::max<qint64>(delay, 1)), [this] {
        m_roomCheck = 0;
        takePending();
    }, this);
}

void StandinServer::forget(Connection* connection) {
    std::erase(m_connections, connection);
    takePending();
}

} // namespace standin
