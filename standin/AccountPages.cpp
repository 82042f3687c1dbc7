#include "AccountPages.h"

#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"
#include "PasswordHasher.h"
#include "RequestLog.h"
#include "SmsCodes.h"

#include <QHash>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <memory>

namespace standin {

namespace {

using namespace page;

const QString LOGIN_KEY = QStringLiteral("LoginCertify");
const QString NOT_FOUND = QStringLiteral("일치하는 회원 정보가 없습니다.");
const QString CERT_REFUSED = QStringLiteral("인증번호가 올바르지 않습니다.");
// A password mail may follow its search within this time, once.
constexpr qint64 MAIL_GRANT_SECONDS = 600;
constexpr int MIN_PASSWORD = 5;
constexpr int MAX_PASSWORD = 64;
constexpr int MAX_EMAIL = 128;

ServiceReply loginReply(const QString& code, const QString& message, const QString& memIdx = QString()) {
    return ServiceReply::row(LOGIN_KEY, QJsonObject{{QStringLiteral("RetCode"), code},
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
        return loginReply(QStringLiteral("9"), STORE_FAILED);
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
        return loginReply(QStringLiteral("5"), BAD_REQUEST);

    const qint64 memIdx = member->value(QStringLiteral("idx")).toLongLong();
    // The latest login's code: an upload from a device with another code learns it was replaced.
    if (!context.store().exec(QStringLiteral("UPDATE members SET app_code = ? WHERE idx = ?"),
                              {QString::number(*appCode), memIdx}))
        return loginReply(QStringLiteral("9"), STORE_FAILED);
    const QByteArray token = context.sessions().open(memIdx);
    if (token.isEmpty())
        return loginReply(QStringLiteral("9"), STORE_FAILED);
    context.notePasswordChecked(Sessions::keyOf(token), memIdx);
    ServiceReply reply = loginReply(QStringLiteral("1"), QString(), QString::number(memIdx));
    reply.setCookies.append(Sessions::cookieHeader(token));
    return reply;
}

// ---------------------------------------------------------------- recovery

// The password mails that a successful search by e-mail allows: one per address, used once, for a
// short time. Without such a search the mail page sends nothing, so it cannot be used to mail (or
// reset the password of) whoever owns an address.
class MailGrants {
public:
    void grant(const QString& email, qint64 memberIdx, const QDateTime& now) {
        m_grants.insert(email.toLower(), {memberIdx, now.addSecs(MAIL_GRANT_SECONDS)});
    }
    std::optional<qint64> take(const QString& email, const QDateTime& now) {
        const auto it = m_grants.find(email.toLower());
        if (it == m_grants.end()) return std::nullopt;
        const Grant grant = it.value();
        m_grants.erase(it);
        if (now > grant.until) return std::nullopt;
        return grant.memberIdx;
    }

private:
    struct Grant {
        qint64 memberIdx;
        QDateTime until;
    };
    QHash<QString, Grant> m_grants;
};

// {"Table": [{"Code", "Msg"}]}: "1" the code went out (to the log), "0" refused with the reason
// (a malformed number, or too many codes of late for that number or for the member who asks).
ServiceReply smsAuthRequest(PageContext& context, SmsCodes& codes, const ServiceRequest& request) {
    const QString phone = request.var(QStringLiteral("Hp"));
    const QString purpose = request.var(QStringLiteral("HpType"));
    const auto answer = [](const QString& code, const QString& message) {
        return ServiceReply::rows(QStringLiteral("Table"), QJsonArray{QJsonObject{{QStringLiteral("Code"), code},
                                                                                 {QStringLiteral("Msg"), message}}});
    };
    const QString number = SmsCodes::digits(phone);
    if (number.size() < 9 || number.size() > 12) return answer(QStringLiteral("0"), QStringLiteral("휴대폰 번호를 확인해 주세요."));
    const auto code = codes.issue(phone, purpose.isEmpty() ? QStringLiteral("1") : purpose,
                                  context.sessions().memberOf(request), context.now());
    if (!code) return answer(QStringLiteral("0"), QStringLiteral("인증번호를 너무 많이 요청했습니다. 잠시 후 다시 시도해 주세요."));
    RequestLog::write(QStringLiteral("outbox: text message to ") + number + QStringLiteral(": code ") + *code);
    return answer(QStringLiteral("1"), QString());
}

// The active member whose stored number is `phone` (digits compared), optionally of id `id`.
std::optional<Store::Row> memberOfPhone(PageContext& context, const QString& phone, const QString& id = QString()) {
    const auto rows = context.store().select(
        QStringLiteral("SELECT idx, login_id, hp, manage_type FROM members WHERE login_id IS NOT NULL AND is_out = 0"
                       " AND (? = '' OR login_id = ?) ORDER BY idx"),
        {id, id});
    if (!rows) return std::nullopt;
    for (const auto& row : *rows)
        if (!SmsCodes::digits(text(row, "hp")).isEmpty() && SmsCodes::digits(text(row, "hp")) == SmsCodes::digits(phone)) return row;
    return Store::Row{};
}

// Addresses no search may match: none given, one too long, or the reserved ".invalid" domain that
// the app's sign-up form writes in place of a real address.
bool isSearchableEmail(const QString& email) {
    return !email.isEmpty() && email.size() <= MAX_EMAIL && email.contains(QLatin1Char('@')) &&
           !email.toLower().endsWith(QLatin1String(".invalid"));
}

// A search by phone: it needs the live text-message code of that number.
bool isPhoneSearch(const ServiceRequest& request) {
    return !request.var(QStringLiteral("Hp")).isEmpty() || !request.var(QStringLiteral("CertNo")).isEmpty();
}

ServiceReply idSearchReply(const QString& code, const QString& message, const QString& memberId = QString()) {
    return ServiceReply::row(QStringLiteral("IdSearch"), QJsonObject{{QStringLiteral("RetCode"), code},
                                                                    {QStringLiteral("RetMsg"), message},
                                                                    {QStringLiteral("MemberId"), memberId}});
}

// "1" with the id of the (oldest) member of that address, "0" when none matches, "9" a store failure.
ServiceReply idSearch(PageContext& context, SmsCodes& codes, const ServiceRequest& request) {
    if (isPhoneSearch(request)) {
        const QString phone = request.var(QStringLiteral("Hp"));
        if (!codes.take(phone, QStringLiteral("2"), request.var(QStringLiteral("CertNo")), context.now()))
            return idSearchReply(QStringLiteral("0"), CERT_REFUSED);
        const auto member = memberOfPhone(context, phone);
        if (!member) return idSearchReply(QStringLiteral("9"), STORE_FAILED);
        if (member->isEmpty()) return idSearchReply(QStringLiteral("0"), NOT_FOUND);
        return idSearchReply(QStringLiteral("1"), QString(), text(*member, "login_id"));
    }
    const QString email = request.var(QStringLiteral("Email")).trimmed();
    if (!isSearchableEmail(email)) return idSearchReply(QStringLiteral("0"), NOT_FOUND);
    const auto member = context.store().selectOne(
        QStringLiteral("SELECT login_id FROM members WHERE lower(email) = lower(?) AND login_id IS NOT NULL"
                       " AND is_out = 0 ORDER BY idx LIMIT 1"),
        {email});
    if (!member) return idSearchReply(QStringLiteral("9"), STORE_FAILED);
    if (member->isEmpty()) return idSearchReply(QStringLiteral("0"), NOT_FOUND);
    return idSearchReply(QStringLiteral("1"), QString(), text(*member, "login_id"));
}

ServiceReply pwSearchReply(const QString& code, const QString& message, const QString& memberId = QString(),
                           const QString& manageType = QString()) {
    return ServiceReply::row(QStringLiteral("PwSearch"), QJsonObject{{QStringLiteral("RetCode"), code},
                                                                    {QStringLiteral("RetMsg"), message},
                                                                    {QStringLiteral("MemberId"), memberId},
                                                                    {QStringLiteral("ManageTypeCd"), manageType}});
}

QString temporaryPassword();
bool setPassword(PageContext& context, qint64 memberIdx, const QString& password);

// By phone: the id and its member's number with the live code; the new temporary password goes out
// as a text message (to the log). An institution's member gets "1" with ManageTypeCd "1" and no
// new password: the institution resets it.
ServiceReply pwSearchByPhone(PageContext& context, SmsCodes& codes, const ServiceRequest& request) {
    const QString id = request.var(QStringLiteral("MemberId")).trimmed();
    const QString phone = request.var(QStringLiteral("Hp"));
    if (!codes.take(phone, QStringLiteral("3"), request.var(QStringLiteral("CertNo")), context.now()))
        return pwSearchReply(QStringLiteral("0"), CERT_REFUSED);
    if (id.isEmpty() || id.size() > 64) return pwSearchReply(QStringLiteral("0"), NOT_FOUND);
    const auto member = memberOfPhone(context, phone, id);
    if (!member) return pwSearchReply(QStringLiteral("9"), STORE_FAILED);
    if (member->isEmpty()) return pwSearchReply(QStringLiteral("0"), NOT_FOUND);
    const QString manageType = QString::number(member->value(QStringLiteral("manage_type")).toInt());
    if (manageType != QLatin1String("1")) {
        const QString password = temporaryPassword();
        if (!setPassword(context, member->value(QStringLiteral("idx")).toLongLong(), password))
            return pwSearchReply(QStringLiteral("9"), STORE_FAILED);
        RequestLog::write(QStringLiteral("outbox: text message to ") + SmsCodes::digits(phone) +
                          QStringLiteral(": temporary password ") + password);
    }
    return pwSearchReply(QStringLiteral("1"), QString(), text(*member, "login_id"), manageType);
}

// "1" when the id and the address belong to one member (ManageTypeCd "1" for an institution's
// member, whose password the institution resets: no mail then); "0" otherwise.
ServiceReply pwSearch(PageContext& context, MailGrants& grants, SmsCodes& codes, const ServiceRequest& request) {
    if (isPhoneSearch(request)) return pwSearchByPhone(context, codes, request);
    const QString id = request.var(QStringLiteral("MemberId")).trimmed();
    const QString email = request.var(QStringLiteral("Email")).trimmed();
    if (id.isEmpty() || id.size() > 64 || !isSearchableEmail(email)) return pwSearchReply(QStringLiteral("0"), NOT_FOUND);
    const auto member = context.store().selectOne(
        QStringLiteral("SELECT idx, login_id, manage_type FROM members WHERE login_id = ? AND lower(email) = lower(?)"
                       " AND is_out = 0"),
        {id, email});
    if (!member) return pwSearchReply(QStringLiteral("9"), STORE_FAILED);
    if (member->isEmpty()) return pwSearchReply(QStringLiteral("0"), NOT_FOUND);
    const QString manageType = QString::number(member->value(QStringLiteral("manage_type")).toInt());
    if (manageType != QLatin1String("1"))
        grants.grant(email, member->value(QStringLiteral("idx")).toLongLong(), context.now());
    return pwSearchReply(QStringLiteral("1"), QString(), text(*member, "login_id"), manageType);
}

// Letters and digits that cannot be misread for each other.
QString temporaryPassword() {
    static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
    QString out;
    for (int i = 0; i < 10; ++i)
        out.append(alphabet.at(QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size()))));
    return out;
}

bool setPassword(PageContext& context, qint64 memberIdx, const QString& password) {
    const QByteArray salt = PasswordHasher::newSalt();
    return context.store().exec(QStringLiteral("UPDATE members SET salt = ?, pw_hash = ?, pw_iterations = ? WHERE idx = ?"),
                                {salt, PasswordHasher::hash(password, salt), PasswordHasher::ITERATIONS, memberIdx});
}

// Plain text: "OK" once the password mail went out, else the reason. The mail sets a new temporary
// password; the stand-in writes the mail to its log instead of sending it.
ServiceReply emailAuth(PageContext& context, MailGrants& grants, const ServiceRequest& request) {
    if (request.var(QStringLiteral("Emailtype")) != QLatin1String("2")) return ServiceReply::text(BAD_REQUEST);
    const QString email = request.var(QStringLiteral("Email")).trimmed();
    const auto memberIdx = grants.take(email, context.now());
    if (!memberIdx) return ServiceReply::text(QStringLiteral("비밀번호 찾기를 다시 해 주세요."));
    const QString password = temporaryPassword();
    if (!setPassword(context, *memberIdx, password)) return ServiceReply::text(STORE_FAILED);
    RequestLog::write(QStringLiteral("outbox: password mail to member ") + QString::number(*memberIdx) +
                      QStringLiteral(": temporary password ") + password);
    return ServiceReply::text(QStringLiteral("OK"));
}

// ---------------------------------------------------------------- sign-up

ServiceReply joinReply(const QString& code, const QString& message) {
    return ServiceReply::result(QStringLiteral("EmailCertify"), code, message);
}

// The form's rules again (DupCheck and the form may have raced): id of 6 to 16 lower-case letters
// and digits, not taken; password of 5 characters or more; a recommender, when one is named, must
// be a member. "1" registered, "0" refused, "9" a store failure.
ServiceReply memberRegist(PageContext& context, const ServiceRequest& request) {
    static const QRegularExpression idRule(QStringLiteral("^[a-z0-9]{6,16}$"));
    const QString id = request.var(QStringLiteral("MemberId"));
    const QString password = request.var(QStringLiteral("MemberPw"));
    const QString email = request.var(QStringLiteral("Email")).trimmed();
    QString recommender = request.var(QStringLiteral("RecommId"));
    recommender.remove(QRegularExpression(QStringLiteral("[,\\-\\r\\a ]")));
    if (!idRule.match(id).hasMatch())
        return joinReply(QStringLiteral("0"), QStringLiteral("아이디는 영문 소문자와 숫자 6~16자로 입력해 주세요."));
    if (password.size() < MIN_PASSWORD || password.size() > MAX_PASSWORD)
        return joinReply(QStringLiteral("0"), QStringLiteral("비밀번호는 5자 이상으로 입력해 주세요."));
    if (email.size() > MAX_EMAIL) return joinReply(QStringLiteral("0"), BAD_REQUEST);
    const auto taken = context.store().selectOne(QStringLiteral("SELECT idx FROM members WHERE login_id = ?"), {id});
    if (!taken) return joinReply(QStringLiteral("9"), STORE_FAILED);
    if (!taken->isEmpty()) return joinReply(QStringLiteral("0"), QStringLiteral("이미 사용중인 아이디입니다."));
    if (!recommender.isEmpty()) {
        const auto known = context.store().selectOne(
            QStringLiteral("SELECT idx FROM members WHERE login_id = ? AND is_out = 0"), {recommender});
        if (!known) return joinReply(QStringLiteral("9"), STORE_FAILED);
        if (known->isEmpty()) return joinReply(QStringLiteral("0"), QStringLiteral("추천인 아이디를 확인해 주세요."));
    }
    const QByteArray salt = PasswordHasher::newSalt();
    // The UNIQUE login id refuses a second registration that slipped past the check above.
    const auto idx = context.store().insert(
        QStringLiteral("INSERT INTO members (login_id, salt, pw_hash, pw_iterations, nick, email) VALUES (?, ?, ?, ?, ?, ?)"),
        {id, salt, PasswordHasher::hash(password, salt), PasswordHasher::ITERATIONS, id, email});
    if (!idx) return joinReply(QStringLiteral("0"), QStringLiteral("이미 사용중인 아이디입니다."));
    return joinReply(QStringLiteral("1"), QString());
}

// {"DupCheck": [{"RetCode", "RetMsg"}]}: "1" the id is free, "0" it is taken (by anyone, a withdrawn
// member too, as the sign-up refuses it); an id that breaks the rule is not looked up and is "0".
ServiceReply dupCheck(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("DupCheck");
    static const QRegularExpression idRule(QStringLiteral("^[a-z0-9]{6,16}$"));
    const QString id = request.var(QStringLiteral("MemberId"));
    if (!idRule.match(id).hasMatch())
        return ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("아이디는 영문 소문자와 숫자 6~16자로 입력해 주세요."));
    const auto taken = context.store().selectOne(QStringLiteral("SELECT idx FROM members WHERE login_id = ?"), {id});
    if (!taken) return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return taken->isEmpty() ? ServiceReply::result(key, QStringLiteral("1"))
                            : ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("이미 사용중인 아이디입니다."));
}

// {"RecommId": [{"RetCode", "RetMsg"}]}: "1" when the recommender is an active member's id, else "0"
// with the reason the form shows.
ServiceReply recommIdSearch(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("RecommId");
    const QString id = request.var(QStringLiteral("RecommId")).trimmed();
    if (id.isEmpty() || id.size() > 64)
        return ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("추천인 아이디를 입력해 주세요."));
    const auto known = context.store().selectOne(
        QStringLiteral("SELECT idx FROM members WHERE login_id = ? AND is_out = 0"), {id});
    if (!known) return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return known->isEmpty() ? ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("존재하지 않는 추천인 아이디입니다."))
                            : ServiceReply::result(key, QStringLiteral("1"));
}

} // namespace

void AccountPages::install(PageTable& table, PageContext& context) {
    auto grants = std::make_shared<MailGrants>();
    auto codes = std::make_shared<SmsCodes>();
    // A repeated login only opens one more session.
    table.add(QStringLiteral("LoginCertify.aspx"), context, login, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("IdSearch.aspx"),
              [&context, codes](const ServiceRequest& request) { return idSearch(context, *codes, request); });
    table.add(QStringLiteral("PwSearch.aspx"),
              [&context, grants, codes](const ServiceRequest& request) { return pwSearch(context, *grants, *codes, request); });
    table.add(QStringLiteral("SmsAuthReq.aspx"),
              [&context, codes](const ServiceRequest& request) { return smsAuthRequest(context, *codes, request); });
    table.add(QStringLiteral("EmailAuth.aspx"),
              [&context, grants](const ServiceRequest& request) { return emailAuth(context, *grants, request); });
    table.add(QStringLiteral("MemberRegist.aspx"), context, memberRegist);
    table.add(QStringLiteral("DupCheck.aspx"), context, dupCheck, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("RecommIdSch.aspx"), context, recommIdSearch, PageTable::Repeats::RunAgain);
}

} // namespace standin
