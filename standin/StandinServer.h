#pragma once

#include <QAbstractHttpServer>

namespace standin {

class StandinService;

// The stand-in on HTTP: every request (GET query or POST form) is handed to the service as it is;
// no routing of Qt's own, so the app's doubled slashes ("Api//CommonCode.aspx") reach it unchanged.
class StandinServer final : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit StandinServer(StandinService& service, QObject* parent = nullptr);

    // Listens on the loopback address only; port 0 picks a free port. Returns the port, or 0.
    quint16 listenLocal(quint16 port);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    StandinService& m_service;
};

} // namespace standin
