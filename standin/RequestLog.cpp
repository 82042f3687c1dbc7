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

// One line per request, whatever the request holds: control characters are shown escaped.
QString printable(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).category() == QChar::Other_Control) {
            const QString escaped = QStringLiteral("\\x%1").arg(text.at(i).unicode(), 2, 16, QLatin1Char('0'));
            text.replace(i, 1, escaped);
            i += escaped.size() - 1;
        }
    }
    return text;
}

// A long text is cut, so that what a request holds cannot blow a line up.
QString cut(const QString& text, qsizetype length) {
    return text.size() > length ? text.left(length) + QStringLiteral("...") : text;
}

// The variables that one line shows; the rest are counted.
constexpr qsizetype MAX_LOGGED_VARIABLES = 60;

// The app's login-elsewhere report ("APPCODEserver__<code>client<code>") quotes both login codes
// under a plain name; its mark stays readable, the codes do not.
const QString SESSION_CODE_REPORT = QStringLiteral("APPCODEserver");

QString shownValue(const QString& name, const QString& value) {
    if (RequestLog::isMasked(name))
        return QStringLiteral("******");
    if (value.contains(SESSION_CODE_REPORT, Qt::CaseInsensitive))
        return SESSION_CODE_REPORT + QStringLiteral("__******");
    return cut(value, 80);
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
        if (pairs.size() == MAX_LOGGED_VARIABLES) {
            pairs << QStringLiteral("(%1 more)").arg(names.size() - MAX_LOGGED_VARIABLES);
            break;
        }
        const QString value = shownValue(name, request.variables.value(name));
        pairs << printable(cut(name, 40)) + QLatin1Char('=') + printable(value);
    }
    // Joined, not formatted: a "%1" in a value must stay what it is.
    return printable(request.method.left(16)) + QLatin1Char(' ') + printable(request.path.left(200)) + QLatin1Char(' ') +
           pairs.join(QLatin1Char('&')) + QStringLiteral(" -> ") + QString::number(reply.status);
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
