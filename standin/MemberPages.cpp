/*
 * Answers the requests for a member's own data and saves the settings, the study mode and the
 * daily aim. Each handler first gets the member from the session through the context and uses that
 * number in its queries, so a request reaches only its own member's rows. The member data reply is
 * put together from several reads, and basicRow turns the main ones into one object. Code "0"
 * marks a refused save and "9" a failed store, while the list replies use refusedRows for both.
 */
#include "MemberPages.h"

#include "Levels.h"
#include "MemberDays.h"
#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace standin {

namespace {

using namespace page;

// Builds the "MemberBasic" object from rows that the caller has already read and checked. It runs
// no query, so it has no failure to report. The figures of today come from the day's row, the
// totals from the member's row, and the level is worked out from the points on each call.
QJsonObject basicRow(PageContext& context, const Store::Row& member, const Store::Row& today, qint64 masterCnt,
                     bool newMessage, bool newNotice) {
    const qint64 points = member.value(QStringLiteral("point")).toLongLong();
    const Levels::Level level = Levels::forPoints(points);
    // With 700 points the level is 3, reached at 600, and the next is 4, so NextPoint is 1200. At
    // level 99 the number 100 is clamped back to 99, so the next level equals the current one and
    // NextPoint is its own threshold of 970200.
    const Levels::Level next = Levels::level(level.number + 1);
    // Qt counts the days from 1 for Monday to 7 for Sunday, so 6 and 7 are the weekend.
    const int weekday = context.now().date().dayOfWeek();
    const bool forbid = member.value(QStringLiteral("is_forbid")).toInt() != 0;
    QJsonObject row{
        {QStringLiteral("NickNm"), text(member, "nick")},
        {QStringLiteral("Email"), text(member, "email")},
        {QStringLiteral("MemberId"), text(member, "login_id")},
        {QStringLiteral("MemberNm"), text(member, "name")},
        {QStringLiteral("TodayStudyAmt"), text(today, "study_amt")},
        {QStringLiteral("IsWeekend"), weekday >= 6 ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("Coin"), text(member, "coin")},
        {QStringLiteral("IsNewMsg"), newMessage ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("BirthDt"), text(member, "birth")},
        {QStringLiteral("Sex"), text(member, "sex")},
        {QStringLiteral("HP"), text(member, "hp")},
        {QStringLiteral("HP_P"), text(member, "hp_p")},
        {QStringLiteral("InterestMemIdx"), text(member, "interest")},
        {QStringLiteral("ManageTypeCd"), text(member, "manage_type")},
        {QStringLiteral("Point"), QString::number(points)},
        {QStringLiteral("MasterCnt"), QString::number(masterCnt)},
        {QStringLiteral("TodayStudyTime"), text(today, "study_time")},
        {QStringLiteral("TodayPoint"), text(today, "point")},
        {QStringLiteral("StudyModeCd"), text(member, "study_mode")},
        {QStringLiteral("LevelNm"), level.name()},
        {QStringLiteral("LevelStep"), QString::number(level.step)},
        {QStringLiteral("NextPoint"), QString::number(next.from)},
        {QStringLiteral("NextLevelNm"), next.name()},
        {QStringLiteral("NextLevelStep"), QString::number(next.step)},
        {QStringLiteral("IsNewNotice"), newNotice ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("TotalStudyAmt"), text(member, "total_study_amt")},
        {QStringLiteral("IsForbid"), forbid ? QStringLiteral("1") : QStringLiteral("0")},
    };
    // The key exists only for a blocked member; for others it is left out, not sent empty.
    if (forbid)
        row.insert(QStringLiteral("ForbidMsg"), text(member, "forbid_msg"));
    return row;
}

// {"MemberInfo": [{"MemberBasic": [..]}, {"MemberAvatar": [..]}, {"MemberLessonChoice": [..]},
// {"MemberEmblem": [..]}]}. A refused or failed read answers without "MemberInfo".
ServiceReply memberInfo(PageContext& context, const ServiceRequest& request) {
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::json({{QStringLiteral("RetCode"), QStringLiteral("0")}, {QStringLiteral("RetMsg"), NOT_LOGGED_IN}});
    Store& store = context.store();
    const QString day = context.today();
    // All reads run before any result is looked at, and one test below covers them together. The
    // reply is therefore either complete or a refusal, never member data with a part left out.
    const auto member = store.selectOne(QStringLiteral("SELECT * FROM members WHERE idx = ?"), {*memIdx});
    const auto today = MemberDays::read(store, *memIdx, day);
    // A COUNT without GROUP BY gives one row even when nothing matches, so for the three counts
    // the test below needs to look for a store failure only.
    const auto master = store.selectOne(
        QStringLiteral("SELECT COUNT(*) AS n FROM member_cards WHERE member_idx = ? AND deck = 'M'"), {*memIdx});
    const auto unread = store.selectOne(
        QStringLiteral("SELECT COUNT(*) AS n FROM notes WHERE owner_idx = ? AND trans_type = 'R' AND is_read = 0"), {*memIdx});
    // A notice of the last day is new, as the notice board marks it.
    const auto notices = store.selectOne(
        QStringLiteral("SELECT COUNT(*) AS n FROM board_posts WHERE board_idx = 1 AND parent_idx = 0 AND is_deleted = 0 AND reg_dt > ?"),
        {context.now().addDays(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    // The five latest choices, the highest seq first. The inner joins drop a choice whose lesson,
    // book, sub-category or category no longer exists.
    const auto lessons = store.select(
        QStringLiteral("SELECT l.idx AS lesson_idx, l.name AS lesson_nm, b.name AS book_nm, s.name AS sub_nm,"
                       " c.name AS cate_nm, (SELECT COUNT(*) FROM words w WHERE w.lesson_idx = l.idx) AS word_cnt"
                       " FROM member_lessons ml JOIN lessons l ON l.idx = ml.lesson_idx"
                       " JOIN books b ON b.idx = l.book_idx JOIN sub_categories s ON s.idx = b.sub_category_idx"
                       " JOIN categories c ON c.idx = s.category_idx WHERE ml.member_idx = ? ORDER BY ml.seq DESC LIMIT 5"),
        {*memIdx});
    // The LEFT JOIN keeps an emblem of the member that has no entry in emblem_items; its is_admin
    // is then null.
    const auto emblems = store.select(
        QStringLiteral("SELECT me.item_idx, me.cate_idx, me.is_equip, me.until_day, i.is_admin FROM member_emblems me"
                       " LEFT JOIN emblem_items i ON i.idx = me.item_idx WHERE me.member_idx = ? ORDER BY me.item_idx"),
        {*memIdx});
    // The member's row may be missing without a store error, so it is also tested for being empty.
    // The day's row needs no such test, since MemberDays::read fills a missing one with zeros.
    if (!member || member->isEmpty() || !today || !master || !unread || !notices || !lessons || !emblems)
        return ServiceReply::json({{QStringLiteral("RetCode"), QStringLiteral("9")}, {QStringLiteral("RetMsg"), STORE_FAILED}});

    QJsonArray lessonRows;
    for (const auto& row : *lessons)
        lessonRows.append(QJsonObject{{QStringLiteral("LessonIdx"), text(row, "lesson_idx")},
                                      {QStringLiteral("CategoryNm"), text(row, "cate_nm")},
                                      {QStringLiteral("SubCategoryNm"), text(row, "sub_nm")},
                                      {QStringLiteral("BookNm"), text(row, "book_nm")},
                                      {QStringLiteral("LessonNm"), text(row, "lesson_nm")},
                                      {QStringLiteral("WordCnt"), text(row, "word_cnt")}});
    QJsonArray emblemRows;
    // Taken once before the loop, so that all emblems are measured from the same day even when
    // midnight passes.
    const QDate date = context.now().date();
    for (const auto& row : *emblems) {
        const QDate until = QDate::fromString(text(row, "until_day"), QStringLiteral("yyyy-MM-dd"));
        // An emblem that ends three days from today gives 3, one that ends today 0, and one that
        // ended yesterday -1: ended emblems stay in the list. Without a readable end day the
        // figure is 9999.
        const qint64 remain = until.isValid() ? date.daysTo(until) : 9999;
        emblemRows.append(QJsonObject{{QStringLiteral("EmblemInfoIdx"), text(row, "item_idx")},
                                      {QStringLiteral("EmblemCateIdx"), text(row, "cate_idx")},
                                      {QStringLiteral("IsEquip"), row.value(QStringLiteral("is_equip")).toInt() ? QStringLiteral("Y") : QStringLiteral("N")},
                                      {QStringLiteral("RemainDay"), QString::number(remain)},
                                      {QStringLiteral("IsAdmin"), text(row, "is_admin")}});
    }
    // The app gets an array of four objects with one key each, not one object with four keys. Each
    // part is itself an array, even the basic data and the avatar, which hold a single element.
    const QJsonArray info{
        QJsonObject{{QStringLiteral("MemberBasic"),
                     QJsonArray{basicRow(context, *member, *today, master->value(QStringLiteral("n")).toLongLong(),
                                         unread->value(QStringLiteral("n")).toLongLong() > 0,
                                         notices->value(QStringLiteral("n")).toLongLong() > 0)}}},
        QJsonObject{{QStringLiteral("MemberAvatar"),
                     QJsonArray{QJsonObject{{QStringLiteral("AvatarIdx"), text(*member, "avatar_idx")}}}}},
        QJsonObject{{QStringLiteral("MemberLessonChoice"), lessonRows}},
        QJsonObject{{QStringLiteral("MemberEmblem"), emblemRows}},
    };
    return ServiceReply::json({{QStringLiteral("MemberInfo"), info}});
}

// {"Table": [{"SettigState", "ValueGrp"}]}; no row until the member has saved settings.
ServiceReply loadSetting(PageContext& context, const ServiceRequest& request) {
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::refusedRows(QStringLiteral("Table"), NOT_LOGGED_IN);
    // The NULL test makes a member who has never saved look like a missing row, so the reply is an
    // empty table and not a row of empty values.
    const auto row = context.store().selectOne(
        QStringLiteral("SELECT setting_state, value_grp FROM members WHERE idx = ? AND setting_state IS NOT NULL"), {*memIdx});
    if (!row)
        return ServiceReply::refusedRows(QStringLiteral("Table"), STORE_FAILED);
    QJsonArray rows;
    if (!row->isEmpty())
        rows.append(QJsonObject{{QStringLiteral("SettigState"), text(*row, "setting_state")},
                                {QStringLiteral("ValueGrp"), text(*row, "value_grp")}});
    return ServiceReply::rows(QStringLiteral("Table"), rows);
}

// Stores the two setting strings as they were sent, once their characters and length fit the
// patterns; their meaning is left to the app. loadSetting hands them back unchanged.
ServiceReply saveSetting(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberSettingSave");
    // Static, so that the patterns are compiled once and not for each request. Both also match an
    // empty text.
    static const QRegularExpression state(QStringLiteral("^[0-9A-Za-z]{0,16}$"));
    static const QRegularExpression values(QStringLiteral("^[0-9,]{0,64}$"));
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const QString settings = request.var(QStringLiteral("SettigState"));
    const QString valueGroup = request.var(QStringLiteral("ValueGrp"));
    // SettigState has to be present, though it may be empty. ValueGrp has no such test and only
    // has to match its pattern.
    if (!request.has(QStringLiteral("SettigState")) || !state.match(settings).hasMatch() ||
        !values.match(valueGroup).hasMatch())
        return ServiceReply::result(key, QStringLiteral("0"), BAD_REQUEST);
    // Both strings go into one statement, so a failure cannot leave a new state beside an old
    // value group.
    if (!context.store().exec(QStringLiteral("UPDATE members SET setting_state = ?, value_grp = ? WHERE idx = ?"),
                              {settings, valueGroup, *memIdx}))
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"));
}

// Accepts mode 1 or 2 and stores it in the member's row, from where basicRow returns it as
// StudyModeCd.
ServiceReply saveStudyMode(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("StudyModeSave");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const auto mode = request.integer(QStringLiteral("StudyModeCd"), 1, 2);
    if (!mode)
        return ServiceReply::result(key, QStringLiteral("0"), BAD_REQUEST);
    if (!context.store().exec(QStringLiteral("UPDATE members SET study_mode = ? WHERE idx = ?"), {*mode, *memIdx}))
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"));
}

// Today's aim: what is left ("AimCntCd") and the whole aim ("AimMaxCd"), dated now.
ServiceReply setAim(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberAimSet");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::result(key, QStringLiteral("0"), NOT_LOGGED_IN);
    const auto left = request.integer(QStringLiteral("AimCntCd"), 0, 100000);
    const auto whole = request.integer(QStringLiteral("AimMaxCd"), 0, 100000);
    // Tests whether a number was given, not whether it is zero: an aim with 0 left is valid and is
    // saved.
    if (!left || !whole)
        return ServiceReply::result(key, QStringLiteral("0"), BAD_REQUEST);
    // A member has one aim row. The first save inserts it, and a later one hits the conflict on
    // member_idx and overwrites the date and both counts; "excluded" stands for the values that
    // the insert tried to write. No earlier aim is kept.
    if (!context.store().exec(
            QStringLiteral("INSERT INTO aims (member_idx, reg_dt, aim_cnt, aim_max) VALUES (?, ?, ?, ?)"
                           " ON CONFLICT (member_idx) DO UPDATE SET reg_dt = excluded.reg_dt,"
                           " aim_cnt = excluded.aim_cnt, aim_max = excluded.aim_max"),
            {*memIdx, context.stamp(), *left, *whole}))
        return ServiceReply::result(key, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(key, QStringLiteral("1"));
}

// {"MemberAimGet": [{"RegDt": "yyyy-MM-dd HH:mm:ss", "AimCntCd", "AimMaxCd"}]}, no row before the first aim.
ServiceReply loadAim(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("MemberAimGet");
    const auto memIdx = context.owner(request);
    if (!memIdx)
        return ServiceReply::refusedRows(key, NOT_LOGGED_IN);
    const auto row = context.store().selectOne(
        QStringLiteral("SELECT reg_dt, aim_cnt, aim_max FROM aims WHERE member_idx = ?"), {*memIdx});
    if (!row)
        return ServiceReply::refusedRows(key, STORE_FAILED);
    QJsonArray rows;
    // An empty row only means that no aim was saved yet, so the reply is an empty array and not a
    // refusal.
    if (!row->isEmpty())
        rows.append(QJsonObject{{QStringLiteral("RegDt"), text(*row, "reg_dt")},
                                {QStringLiteral("AimCntCd"), text(*row, "aim_cnt")},
                                {QStringLiteral("AimMaxCd"), text(*row, "aim_max")}});
    return ServiceReply::rows(key, rows);
}

} // namespace

void MemberPages::install(PageTable& table, PageContext& context) {
    // Fills in the arguments shared by all pages. It has no default for repeats, so each page
    // below must state its choice.
    auto add = [&](const char* page, PageTable::ContextHandler handler, PageTable::Repeats repeats) {
        table.add(QLatin1String(page), context, handler, repeats);
    };
    using enum PageTable::Repeats;
    // Pages that only read are registered with RunAgain, pages that save with AnswerFirstReply. A
    // new page has to be sorted the same way: running an old save again could overwrite a newer
    // one.
    add("MemberInfo.aspx", memberInfo, RunAgain);
    add("MemberSettingView.aspx", loadSetting, RunAgain);
    add("MemberSettingSave.aspx", saveSetting, AnswerFirstReply);
    add("StudyModeSave.aspx", saveStudyMode, AnswerFirstReply);
    add("MemberAimSet.aspx", setAim, AnswerFirstReply);
    add("MemberAimGet.aspx", loadAim, RunAgain);
}

} // namespace standin
