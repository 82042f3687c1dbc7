#include "AccountPages.h"

#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"
#include "PasswordHasher.h"

#include <QJsonArray>

namespace standin {

namespace {

using namespace page;

const QString KEY = QStringLiteral("LoginCertify");

ServiceReply loginReply(const QString& code, const QString& message, const QString& memIdx = QString()) {
    return ServiceReply::row(KEY, QJsonObject{{QStringLiteral("RetCode"), code},
                                              {QStringLiteral("RetMsg"), message},
                                              {QStringLiteral("MemIdx"), memIdx}});
}

// RetCode "1" accepted (with MemIdx and a session cookie), "0" no such id, "3" wrong password,
// "4" a withdrawn member, "5" a malformed login code, "9" a store failure.
ServiceReply login(PageContext& context, const ServiceRequest& request) {
    const QString id = request.var(QStringLiteral("MemberId")).trimmed();
    const QString password = request.var(QStringLiteral("MemberPw"));
    if (id.isEmpty() || id.size() > 64)
        return loginReply(QStringLiteral("0"), QStringLiteral("등록되지 않은 아이디입니다."));
    const auto member = context.store().selectOne(
        QStringLiteral("SELECT idx, salt, pw_hash, pw_iterations, is_out FROM members WHERE login_id = ?"), {id});
    if (!member)
        return loginReply(QStringLiteral("9"), QStringLiteral("잠시 후 다시 시도해 주세요."));
    if (member->isEmpty())
        return loginReply(QStringLiteral("0"), QStringLiteral("등록되지 않은 아이디입니다."));
    if (!PasswordHasher::matches(password, member->value(QStringLiteral("salt")).toByteArray(),
                                 member->value(QStringLiteral("pw_hash")).toByteArray(),
                                 member->value(QStringLiteral("pw_iterations")).toInt()))
        return loginReply(QStringLiteral("3"), QStringLiteral("비밀번호가 일치하지 않습니다."));
    if (member->value(QStringLiteral("is_out")).toInt() != 0)
        return loginReply(QStringLiteral("4"), QStringLiteral("탈퇴한 회원입니다."));
    const auto appCode = request.integer(QStringLiteral("AppCode"), 100000, 1000000);
    if (!appCode)
        return loginReply(QStringLiteral("5"), QStringLiteral("잘못된 요청입니다."));

    const qint64 memIdx = member->value(QStringLiteral("idx")).toLongLong();
    // The latest login's code: an upload from a device with another code learns it was replaced.
    if (!context.store().exec(QStringLiteral("UPDATE members SET app_code = ? WHERE idx = ?"),
                              {QString::number(*appCode), memIdx}))
        return loginReply(QStringLiteral("9"), QStringLiteral("잠시 후 다시 시도해 주세요."));
    ServiceReply reply = loginReply(QStringLiteral("1"), QString(), QString::number(memIdx));
    reply.setCookies.append(Sessions::cookieHeader(context.sessions().open(memIdx)));
    return reply;
}

} // namespace

void AccountPages::install(PageTable& table, PageContext& context) {
    table.add(QStringLiteral("LoginCertify.aspx"), context, login);
}

} // namespace standin
