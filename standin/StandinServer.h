#pragma once

#include "runtime/core/Clock.h"
#include "runtime/core/Trackable.h"

#include <QObject>
#include <QTcpServer>
#include <memory>
#include <vector>

namespace standin {

class StandinService;

// The stand-in on HTTP/1.1 (loopback only): every request (GET query or POST form) is handed to the
// service as it is, so the app's doubled slashes ("Api//CommonCode.aspx", "//Upload/...") reach it
// unchanged. Keep-alive and pipelined requests are answered in order.
//
// It cannot be starved: a connection with no request under way is closed after the idle time-out,
// a request must arrive whole within the request time-out (else 408), and a head or a body past its
// limit is refused (431, 413) as soon as that is known, before it is read. Bodies are taken with a
// Content-Length only (a chunked body: 501). Time-outs run on the run's clock.
//
// No more than maxConnections are served at once. At the cap nothing more is accepted (the kernel's
// backlog holds the newcomers) and a connection gives way only once it has waited busyWaitMs for a
// request that has not come, or for the rest of one that has begun: a request that has arrived is
// always answered, and a flood of idle or half-sent connections holds the others up that long at most.
class StandinServer final : public QObject, public rt::Trackable {
    Q_OBJECT
public:
    struct Limits {
        int maxConnections = 64;
        int busyWaitMs = 1000; // at the cap, how long a connection may wait for its request
        int idleTimeoutMs = 10000;
        int requestTimeoutMs = 15000;
        qsizetype maxHeadBytes = 16 * 1024;  // request line and headers
        qsizetype maxBodyBytes = 1024 * 1024;
    };

    explicit StandinServer(StandinService& service, QObject* parent = nullptr);
    StandinServer(StandinService& service, const Limits& limits, QObject* parent = nullptr);
    ~StandinServer() override;

    // Listens on the loopback address only; port 0 picks a free port. Returns the port, or 0.
    quint16 listenLocal(quint16 port);
    // Connections being served now.
    int openConnections() const { return static_cast<int>(m_connections.size()); }
    const Limits& limits() const { return m_limits; }

private:
    class Connection;
    void takePending();
    // At the cap: closes the connections that have waited past busyWaitMs; when none has yet,
    // looks again when the first of them will have.
    void makeRoom();
    void forget(Connection* connection);

    StandinService& m_service;
    Limits m_limits;
    QTcpServer m_listener;
    std::vector<Connection*> m_connections; // children of this server
    bool m_taking = false;
    std::weak_ptr<rt::Clock> m_clock;
    rt::TimerId m_roomCheck = 0;
};

} // namespace standin
