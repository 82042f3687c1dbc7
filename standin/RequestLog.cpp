#include "RequestLog.h"

#include "ServiceReply.h"
#include "ServiceRequest.h"

#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace standin {

namespace {

RequestLog::Sink& sink() {
    static RequestLog::Sink s;
    return s;
}

} // namespace

bool RequestLog::isMasked(const QString& name) {
    // Passwords under any name (MemberPw, the my-page forms' new and current passwords), the text
    // message code, the login code, and personal data.
    static const QStringList exact = {QStringLiteral("CertNo"), QStringLiteral("AppCode"), QStringLiteral("Hp"),
                                      QStringLiteral("Hp_P"),   QStringLiteral("HP"),      QStringLiteral("HP_P"),
                                      QStringLiteral("BirthDt"), QStringLiteral("MemberNm"), QStringLiteral("Email")};
    return exact.contains(name) || name.contains(QStringLiteral("pw"), Qt::CaseInsensitive) ||
           name.contains(QStringLiteral("password"), Qt::CaseInsensitive);
}

QString RequestLog::line(const ServiceRequest& request, const ServiceReply& reply) {
    QStringList names = request.variables.keys();
    std::sort(names.begin(), names.end());
    QStringList pairs;
    for (const QString& name : names) {
        QString value = isMasked(name) ? QStringLiteral("******") : request.variables.value(name);
        if (value.size() > 80)
            value = value.left(80) + QStringLiteral("...");
        value.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
        pairs << name + QLatin1Char('=') + value;
    }
    return QStringLiteral("%1 %2 %3 -> %4").arg(request.method, request.path, pairs.join(QLatin1Char('&'))).arg(reply.status);
}

void RequestLog::setSink(Sink s) {
    sink() = std::move(s);
}

void RequestLog::write(const QString& line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace standin
