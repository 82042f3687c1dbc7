#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace standin {

// What a page answers: status, content type, body and the cookies it sets.
struct ServiceReply {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QByteArray> setCookies; // complete Set-Cookie values

    static ServiceReply json(const QJsonObject& object);
    // A JSON body written already (JsonText).
    static ServiceReply jsonText(QByteArray body);
    // {key: [row]}: the shape most pages answer in.
    static ServiceReply rows(const QString& key, const QJsonArray& rows);
    static ServiceReply row(const QString& key, const QJsonObject& row);
    // {key: [{"RetCode": code, "RetMsg": message}]}: the result row of the pages that change something.
    static ServiceReply result(const QString& key, const QString& code, const QString& message = QString());
    // A refused read: {key: [], "RetCode": "0", "RetMsg": message}.
    static ServiceReply refusedRows(const QString& key, const QString& message);
    static ServiceReply text(const QString& text);
    static ServiceReply file(const QByteArray& bytes, const QByteArray& contentType);
    static ServiceReply httpStatus(int code, const QString& reason);
    static ServiceReply notFound() { return httpStatus(404, QStringLiteral("Not Found")); }
};

} // namespace standin
