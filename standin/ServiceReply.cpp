/*
 * Builds the replies that page handlers return, in layers: row and result wrap their data and pass
 * it through rows down to json, while httpStatus starts from text and changes the status. Each
 * builder begins with a default ServiceReply, so status 200, the JSON content type and an empty
 * cookie list stand unless a builder overwrites them.
 */
#include "ServiceReply.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace standin {

ServiceReply ServiceReply::json(const QJsonObject& object) {
    ServiceReply reply;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

ServiceReply ServiceReply::jsonText(QByteArray body) {
    ServiceReply reply;
    reply.body = std::move(body);
    return reply;
}

ServiceReply ServiceReply::rows(const QString& key, const QJsonArray& rows) {
    return json(QJsonObject{{key, rows}});
}

ServiceReply ServiceReply::row(const QString& key, const QJsonObject& row) {
    return rows(key, QJsonArray{row});
}

ServiceReply ServiceReply::result(const QString& key, const QString& code, const QString& message) {
    return row(key, QJsonObject{{QStringLiteral("RetCode"), code}, {QStringLiteral("RetMsg"), message}});
}

ServiceReply ServiceReply::refusedRows(const QString& key, const QString& message) {
    // The key stays, with an empty array, so a reader of the rows simply finds none. RetCode sits
    // beside the key here, not inside a row as in result.
    return json(QJsonObject{{key, QJsonArray{}}, {QStringLiteral("RetCode"), QStringLiteral("0")},
                            {QStringLiteral("RetMsg"), message}});
}

ServiceReply ServiceReply::text(const QString& text) {
    ServiceReply reply;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = text.toUtf8();
    return reply;
}

ServiceReply ServiceReply::file(const QByteArray& bytes, const QByteArray& contentType) {
    ServiceReply reply;
    reply.contentType = contentType;
    reply.body = bytes;
    return reply;
}

ServiceReply ServiceReply::httpStatus(int code, const QString& reason) {
    ServiceReply reply = text(reason);
    reply.status = code;
    return reply;
}

} // namespace standin
