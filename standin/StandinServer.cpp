#include "StandinServer.h"

#include "StandinService.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrlQuery>

namespace standin {

namespace {

// Form and query pairs, decoded ("+" in a form is a space).
void addPairs(QHash<QString, QString>& variables, QByteArray encoded) {
    encoded.replace('+', "%20");
    const QUrlQuery query(QString::fromUtf8(encoded));
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
        variables.insert(name, value);
}

ServiceRequest toServiceRequest(const QHttpServerRequest& request) {
    ServiceRequest out;
    // A request target that starts with "//" (the app's sound and image addresses, BASE + "/Upload/...")
    // reaches us without its first segment: Qt reads "//Upload" as an authority and then takes the
    // host from the Host header. The service's routes accept the path in that form too.
    out.path = request.url().path();
    out.method = request.method() == QHttpServerRequest::Method::Post ? QStringLiteral("POST")
                 : request.method() == QHttpServerRequest::Method::Get ? QStringLiteral("GET")
                                                                       : QStringLiteral("OTHER");
    addPairs(out.variables, request.url().query(QUrl::FullyEncoded).toUtf8());
    if (request.method() == QHttpServerRequest::Method::Post &&
        request.value("Content-Type").toLower().startsWith("application/x-www-form-urlencoded"))
        addPairs(out.variables, request.body());
    for (const QByteArray& part : request.value("Cookie").split(';')) {
        const qsizetype eq = part.indexOf('=');
        if (eq > 0)
            out.cookies.insert(QString::fromLatin1(part.left(eq).trimmed()), QString::fromLatin1(part.mid(eq + 1).trimmed()));
    }
    return out;
}

} // namespace

StandinServer::StandinServer(StandinService& service, QObject* parent) : QAbstractHttpServer(parent), m_service(service) {}

quint16 StandinServer::listenLocal(quint16 port) {
    return listen(QHostAddress::LocalHost, port);
}

bool StandinServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    const ServiceReply reply = m_service.handle(toServiceRequest(request));
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeHeader("Cache-Control", "no-store");
    for (const QByteArray& cookie : reply.setCookies)
        responder.writeHeader("Set-Cookie", cookie);
    responder.writeBody(reply.body);
    return true;
}

void StandinServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

} // namespace standin
