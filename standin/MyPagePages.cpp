/*
 * Lists a member's mastered words and carries out the changes members make to their own account:
 * avatar, nickname, password, personal data and withdrawal. Each handler takes the member from the
 * session, checks the input, then writes to that member's row alone. A new password and a
 * withdrawal also need a password confirmation, which the context hands out through
 * takePasswordCheck. A withdrawn member's row is kept and only marked, and the nickname checks
 * skip marked rows.
 */
#include "MyPagePages.h"

#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"
#include "PasswordHasher.h"

#include <QJsonArray>

namespace standin {

namespace {

using namespace page;

// Shared by the refused and the normal replies of masterCards, so the app finds both under the
// same key.
const QString MASTER_KEY = QStringLiteral("MyMasterCard");

// Without LessonIdx: {"MyMasterCard": [{"List": [{"LessonNm", "MasterCnt", "CategoryIdx", "LessonIdx"}]}]},
// the lessons that hold mastered words in library order. With LessonIdx, element 1 adds
// {"Info": [{"Eng", "Diction", "Kor", "Speech"}]}: that lesson's mastered words in lesson order.
ServiceReply masterCards(PageContext& context, const ServiceRequest& request) {
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::refusedRows(MASTER_KEY, NOT_LOGGED_IN);
    Store& store = context.store();
    // Starts from the cards, so a lesson without a mastered card does not appear, and COUNT gives
    // the number of such cards. The rows are sorted by category number and then by lesson number,
    // not by the ord columns.
    const auto lessons = store.select(
        QStringLiteral("SELECT l.idx AS lesson_idx, l.name AS lesson_nm, s.category_idx AS cate_idx, COUNT(*) AS cnt"
                       " FROM member_cards mc JOIN lessons l ON l.idx = mc.lesson_idx JOIN books b ON b.idx = l.book_idx"
                       " JOIN sub_categories s ON s.idx = b.sub_category_idx"
                       " WHERE mc.member_idx = ? AND mc.deck = 'M' GROUP BY l.idx ORDER BY s.category_idx, l.idx"),
        {*memIdx});
    if (!lessons)
        return ServiceReply::refusedRows(MASTER_KEY, STORE_FAILED);
    QJsonArray lessonRows;
    for (const auto& row : *lessons)
        lessonRows.append(QJsonObject{{QStringLiteral("LessonNm"), text(row, "lesson_nm")},
                                      {QStringLiteral("MasterCnt"), text(row, "cnt")},
                                      {QStringLiteral("CategoryIdx"), text(row, "cate_idx")},
                                      {QStringLiteral("LessonIdx"), text(row, "lesson_idx")}});
    QJsonArray reply{QJsonObject{{QStringLiteral("List"), lessonRows}}};
    // Whether LessonIdx was sent decides if the "Info" element exists; whether it is valid only
    // decides if it has rows. A number out of range therefore gives the lesson list and an empty
    // "Info", not a refusal.
    if (request.has(QStringLiteral("LessonIdx"))) {
        const auto lessonIdx = request.integer(QStringLiteral("LessonIdx"), 1, MAX_IDX);
        QJsonArray wordRows;
        if (lessonIdx) {
            // Only this member's own mastered cards lead to words, so a lesson in which nothing is
            // mastered gives an empty list.
            const auto words = store.select(
                QStringLiteral("SELECT w.eng, w.diction, w.kor, w.speech FROM member_cards mc JOIN words w ON w.idx = mc.word_idx"
                               " WHERE mc.member_idx = ? AND mc.lesson_idx = ? AND mc.deck = 'M' ORDER BY w.ord"),
                {*memIdx, *lessonIdx});
            if (!words)
                return ServiceReply::refusedRows(MASTER_KEY, STORE_FAILED);
            for (const auto& row : *words)
                wordRows.append(QJsonObject{{QStringLiteral("Eng"), text(row, "eng")},
                                            {QStringLiteral("Diction"), text(row, "diction")},
                                            {QStringLiteral("Kor"), text(row, "kor")},
                                            {QStringLiteral("Speech"), text(row, "speech")}});
        }
        reply.append(QJsonObject{{QStringLiteral("Info"), wordRows}});
    }
    return ServiceReply::json({{MASTER_KEY, reply}});
}

// ---------------------------------------------------------------- the member's own changes

constexpr int MAX_NICK_BYTES = 20;
// Password limits count UTF-16 units, as QString::size does, while the nickname limit above counts
// bytes of UTF-8.
constexpr int MIN_PASSWORD = 5;
constexpr int MAX_PASSWORD = 64;
// Used by both ways to change a nickname, nickChange and myInfoSave.
const QString NICK_TAKEN = QStringLiteral("이미 사용 중인 닉네임입니다.");
const QString PASSWORD_UNCHECKED = QStringLiteral("현재 비밀번호를 다시 확인해 주세요.");

// {"AvatarSet": [{"RetCode", "RetMsg"}]}: a character of 1 to 27, or a special one above 100.
ServiceReply avatarSet(PageContext& context, const ServiceRequest& request) {
    const QString key = QStringLiteral("AvatarSet");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const auto avatar = request.integer(QStringLiteral("AvatarIdx"), 1, 100000);
    // The range check alone would let the gap through: 27 and 101 are accepted, 28 and 100 are
    // refused.
    if (!avatar || (*avatar > 27 && *avatar <= 100))
        return ServiceReply::result(key, QStringLiteral("0"), BAD_REQUEST);
    if (!context.store().exec(QStringLiteral("UPDATE members SET avatar_idx = ? WHERE idx = ?"), {*avatar, *memIdx}))
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"));
}

// {"NickChange": [{"RetCode", "RetMsg"}]}: "1" changed; "0" refused: empty, longer than 20 bytes of
// UTF-8, or in use (by another member, or already the member's own).
ServiceReply nickChange(PageContext& context, const ServiceRequest& request) {
    const QString key = QStringLiteral("NickChange");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    // Trimmed before the checks, so a nickname of spaces counts as empty, and the trimmed text is
    // what gets compared and stored.
    const QString nick = request.var(QStringLiteral("NickNm")).trimmed();
    // A Hangul syllable takes three bytes in UTF-8: six of them make 18 and fit, a seventh makes
    // 21 and is refused. Twenty ASCII letters just fit.
    if (nick.isEmpty() || nick.toUtf8().size() > MAX_NICK_BYTES)
        return ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("닉네임은 한글 6자, 영문 20자까지 쓸 수 있습니다."));
    Store& store = context.store();
    // The member's own row is not excluded, which is why sending the current nickname again is
    // answered as taken. Withdrawn members are skipped, so their nicknames can be used again.
    const auto taken = store.selectOne(QStringLiteral("SELECT idx FROM members WHERE nick = ? AND is_out = 0"), {nick});
    if (!taken)
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    if (!taken->isEmpty())
        return ServiceReply::result(key, QStringLiteral("0"), NICK_TAKEN);
    if (!store.exec(QStringLiteral("UPDATE members SET nick = ? WHERE idx = ?"), {nick, *memIdx}))
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"));
}

// {"MemberPWChange": [{"RetCode", "RetMsg"}]}: "1" the new password (5 to 64 characters) is the
// member's from now on; "0" refused, also when the current password was not confirmed by a login
// just before.
ServiceReply passwordChange(PageContext& context, const ServiceRequest& request) {
    const QString key = QStringLiteral("MemberPWChange");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const QString password = request.var(QStringLiteral("MemberPw"));
    if (password.size() < MIN_PASSWORD || password.size() > MAX_PASSWORD)
        return ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("비밀번호는 5자 이상으로 정해 주세요."));
    // Comes after the length test, so a password of the wrong length is refused before the
    // confirmation is asked for.
    if (!context.takePasswordCheck(request, *memIdx))
        return ServiceReply::result(key, QStringLiteral("0"), PASSWORD_UNCHECKED);
    // Each change gets a new salt. Salt, hash and iteration count belong together, as a hash can
    // only be checked with the values it was made with; one statement writes all three, so a
    // failure leaves the old password working.
    const QByteArray salt = PasswordHasher::newSalt();
    if (!context.store().exec(QStringLiteral("UPDATE members SET salt = ?, pw_hash = ?, pw_iterations = ? WHERE idx = ?"),
                              {salt, PasswordHasher::hash(password, salt), PasswordHasher::ITERATIONS, *memIdx}))
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"));
}

// {"MemberOutReq": [{"RetCode", "RetMsg"}]}: "1" the member is withdrawn (no login from now on, every
// session ended); "0" refused, also without a password confirmation just before.
ServiceReply memberOut(PageContext& context, const ServiceRequest& request) {
    const QString key = QStringLiteral("MemberOutReq");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    // Must stand before the update: a session alone is not enough to withdraw a member.
    if (!context.takePasswordCheck(request, *memIdx))
        return ServiceReply::result(key, QStringLiteral("0"), PASSWORD_UNCHECKED);
    // The member's sessions end with it (see Sessions); they stay, so that a repeat of this request
    // still finds its reply.
    if (!context.store().exec(QStringLiteral("UPDATE members SET is_out = 1 WHERE idx = ?"), {*memIdx}))
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"));
}

// ---------------------------------------------------------------- the member's data

bool isDigits(const QString& text, int length) {
    if (text.size() != length) return false;
    // Compares with ASCII digits, because QChar::isDigit would also accept the digits of other
    // scripts.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Splits a number into its first three digits, the middle and its last four: 12345678901 becomes
// 123-4567-8901. The middle takes whatever length remains, which is 4 for the 11 digits that
// myInfoSave lets through. An empty text stays empty, without hyphens.
QString hyphened(const QString& digits) {
    if (digits.isEmpty()) return QString();
    return digits.left(3) + QLatin1Char('-') + digits.mid(3, digits.size() - 7) + QLatin1Char('-') + digits.right(4);
}

// {"Table": [{"RetCode", "RetMsg"}]}, with a message either way (the app shows it whatever the
// code).
ServiceReply myInfoSave(PageContext& context, const ServiceRequest& request) {
    const QString key = QStringLiteral("Table");
    const auto memIdx = context.owner(request);
    if (!memIdx) return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const QString name = request.var(QStringLiteral("MemberNm")).trimmed();
    const QString nick = request.var(QStringLiteral("NickNm")).trimmed();
    const QString birth = request.var(QStringLiteral("BirthDt")).trimmed();
    const auto sex = request.integer(QStringLiteral("Sex"), 0, 2);
    const QString hp = request.var(QStringLiteral("Hp")).trimmed();
    const QString hpP = request.var(QStringLiteral("Hp_P")).trimmed();
    // Only the nickname and Sex are required; name, birth and both phone numbers may be empty. The
    // birth text is tested against its own length, so any count of digits up to 8 passes, whereas
    // a phone number must have exactly 11 digits and no hyphens, as these are added when it is
    // stored.
    if (name.size() > 32 || nick.isEmpty() || nick.toUtf8().size() > MAX_NICK_BYTES || !sex ||
        (!birth.isEmpty() && (birth.size() > 8 || !isDigits(birth, int(birth.size())))) ||
        (!hp.isEmpty() && !isDigits(hp, 11)) || (!hpP.isEmpty() && !isDigits(hpP, 11)))
        return ServiceReply::result(key, QStringLiteral("0"), QStringLiteral("입력한 정보를 다시 확인해 주세요."));
    Store& store = context.store();
    const auto member = store.selectOne(QStringLiteral("SELECT nick, hp, manage_type, name FROM members WHERE idx = ?"), {*memIdx});
    // Leaves out the member's own row, unlike nickChange, because this form sends the nickname
    // with each save and an unchanged one must pass.
    const auto taken = store.selectOne(QStringLiteral("SELECT idx FROM members WHERE nick = ? AND idx <> ? AND is_out = 0"), {nick, *memIdx});
    if (!member || member->isEmpty() || !taken)
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    if (!taken->isEmpty()) return ServiceReply::result(key, QStringLiteral("0"), NICK_TAKEN);
    // An institution's member keeps the name the institution gave.
    const QString keptName = member->value(QStringLiteral("manage_type")).toInt() == 1 ? text(*member, "name") : name;
    // Writes all fields at once, so an optional field that was sent empty replaces the stored
    // value. The nickname check has to come first, since this statement does not look at other
    // members.
    if (!store.exec(QStringLiteral("UPDATE members SET name = ?, nick = ?, birth = ?, sex = ?, hp = ?, hp_p = ? WHERE idx = ?"),
                    {keptName, nick, birth, *sex, hyphened(hp), hyphened(hpP), *memIdx}))
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"), QStringLiteral("내 정보를 저장했습니다."));
}

} // namespace

// Only the list of mastered cards is registered with RunAgain; the pages that change the member
// take the default of add.
void MyPagePages::install(PageTable& table, PageContext& context) {
    table.add(QStringLiteral("MyMasterCard.aspx"), context, masterCards, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("AvatarSet.aspx"), context, avatarSet);
    table.add(QStringLiteral("MemberNickChange.aspx"), context, nickChange);
    table.add(QStringLiteral("MemberPWChange.aspx"), context, passwordChange);
    table.add(QStringLiteral("MemberOutReq.aspx"), context, memberOut);
    table.add(QStringLiteral("MyInfoSave.aspx"), context, myInfoSave);
}

} // namespace standin
