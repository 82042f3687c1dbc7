#pragma once

#include "standin/RequestLog.h"
#include "standin/StandinService.h"
#include "support/ManualClockScope.h"
#include "support/ScratchDir.h"
#include "support/StandinTransport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace standintest {

using Vars = QHash<QString, QString>;

// A freshly seeded stand-in (no word sounds) in a temporary folder, on a manual clock, with its
// request log captured. `ask` calls a page in-process and decodes its JSON reply.
class Fixture {
public:
    explicit Fixture(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0))) : clock(start) {
        standin::RequestLog::setSink([this](const QString& line) { log << line; });
        standin::StandinService::Options options;
        options.dataDir = dir.path();
        options.makeSounds = false;
        options.passwordIterations = 10; // the login logic, not the cost, is under test
        opened = service.open(options, &report);
    }
    ~Fixture() { standin::RequestLog::setSink({}); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    standin::ServiceReply raw(const QString& path, const Vars& vars = {}, const QString& method = QStringLiteral("GET")) {
        standin::ServiceRequest request;
        request.path = path;
        request.method = method;
        request.variables = vars;
        request.cookies = cookies;
        return service.handle(request);
    }

    QJsonObject ask(const QString& page, const Vars& vars = {}, const QString& method = QStringLiteral("GET")) {
        const standin::ServiceReply reply = raw(QStringLiteral("/Api/") + page, vars, method);
        return QJsonDocument::fromJson(reply.body).object();
    }

    static QJsonObject first(const QJsonObject& reply, const QString& key) {
        return reply.value(key).toArray().at(0).toObject();
    }

    // Logs a demo member in; the session cookie goes with every later request. Returns MemIdx.
    QString login(const QString& id = QStringLiteral("demo"), const QString& password = QStringLiteral("demo1234"),
                  const QString& appCode = QStringLiteral("123456")) {
        const standin::ServiceReply reply = raw(QStringLiteral("/Api/LoginCertify.aspx"),
                                                {{QStringLiteral("MemberId"), id}, {QStringLiteral("MemberPw"), password},
                                                 {QStringLiteral("AppCode"), appCode}, {QStringLiteral("AppType"), QStringLiteral("6")},
                                                 {QStringLiteral("Ver"), QStringLiteral("2103")}},
                                                QStringLiteral("POST"));
        zeltest::StandinTransport::keepCookies(reply.setCookies, cookies);
        return first(QJsonDocument::fromJson(reply.body).object(), QStringLiteral("LoginCertify")).value(QStringLiteral("MemIdx")).toString();
    }

    zeltest::ManualClockScope clock;
    zeltest::ScratchDir dir;
    QStringList log;
    standin::StandinService service;
    QString report;
    bool opened = false;
    Vars cookies;
};

} // namespace standintest
