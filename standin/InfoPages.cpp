/*
 * Serves a member's study figures for the last seven days and the point ranking. Both handlers
 * first ask reader whose figures to use, refuse if there is nobody, then query the store and shape
 * the rows into JSON text values. Unlike an empty result, a failed main query is answered with
 * STORE_FAILED. Days are compared as ISO text throughout, which works because yyyy-MM-dd sorts in
 * date order.
 */
#include "InfoPages.h"

#include "Levels.h"
#include "LibraryPages.h"
#include "MemberDays.h"
#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"
#include "ServiceReply.h"
#include "ServiceRequest.h"

#include <QJsonArray>
#include <QStringList>

namespace standin {

namespace {

using namespace page;

// The session's own member, or the guest (whose figures the app keeps itself).
std::optional<qint64> reader(PageContext& context, const ServiceRequest& request) {
    // Only the guest's number is taken from the request at its word. For any other MemIdx, or a
    // missing one, the session decides, so a caller can't read as another member by sending that
    // number.
    if (request.integer(QStringLiteral("MemIdx"), 1, MAX_IDX) == LibraryPages::GUEST_MEM_IDX)
        return LibraryPages::GUEST_MEM_IDX;
    return context.owner(request);
}

// {"Table": [{"Table": [today's row]}, {"Table": [the last seven days, oldest first]}]}. A day the
// member did not study has a null amount and zero counts.
ServiceReply learnInfo(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("Table");
    const auto memIdx = reader(context, request);
    if (!memIdx)
        return ServiceReply::refusedRows(key, NOT_LOGGED_IN);
    Store& store = context.store();
    const QDate today = context.now().date();
    const auto todayRow = MemberDays::read(store, *memIdx, context.today());
    // Both ends are included, so six days back plus today makes seven: on 2024-03-10 the range
    // starts at 2024-03-04.
    const auto days = store.select(
        QStringLiteral("SELECT day, study_amt, short_cnt, long_cnt, master_cnt FROM member_days"
                       " WHERE member_idx = ? AND day >= ? AND day <= ?"),
        {*memIdx, today.addDays(-6).toString(Qt::ISODate), today.toString(Qt::ISODate)});
    if (!todayRow || !days)
        return ServiceReply::refusedRows(key, STORE_FAILED);
    // The select returns only days that have a row. Keying them by day lets the loop below fill
    // the gaps.
    QHash<QString, Store::Row> byDay;
    for (const auto& row : *days) byDay.insert(text(row, "day"), row);

    const QJsonObject todayJson{{QStringLiteral("TodayStudyAmt"), text(*todayRow, "study_amt")},
                                {QStringLiteral("TodayShortCnt"), text(*todayRow, "short_cnt")},
                                {QStringLiteral("TodayLongCnt"), text(*todayRow, "long_cnt")},
                                {QStringLiteral("TodayMasterCnt"), text(*todayRow, "master_cnt")}};
    QJsonArray dayRows;
    // Counts down from six days ago to today, so there are seven rows, oldest first, whatever the
    // store holds. The ISO text must match the stored day exactly for the lookup to succeed.
    for (int ago = 6; ago >= 0; --ago) {
        const QString day = today.addDays(-ago).toString(Qt::ISODate);
        const auto found = byDay.constFind(day);
        const bool studied = found != byDay.cend();
        dayRows.append(QJsonObject{
            {QStringLiteral("LearnDt"), day},
            {QStringLiteral("StudyAmt"), studied ? QJsonValue(text(*found, "study_amt")) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("ShortCnt"), studied ? text(*found, "short_cnt") : QStringLiteral("0")},
            {QStringLiteral("LongCnt"), studied ? text(*found, "long_cnt") : QStringLiteral("0")},
            {QStringLiteral("MasterCnt"), studied ? text(*found, "master_cnt") : QStringLiteral("0")}});
    }
    // Both parts carry the same key, so only their position tells them apart: today first, then
    // the week.
    return ServiceReply::json({{key, QJsonArray{QJsonObject{{key, QJsonArray{todayJson}}}, QJsonObject{{key, dayRows}}}}});
}

// The worn items as the app reads them: "cate:item" pairs joined by commas.
QString wornItems(Store& store, qint64 memIdx) {
    const auto rows = store.select(
        QStringLiteral("SELECT cate_idx, item_idx FROM member_emblems WHERE member_idx = ? AND is_equip = 1 ORDER BY item_idx"),
        {memIdx});
    QStringList pairs;
    if (rows)
        for (const auto& row : *rows) pairs << text(row, "cate_idx") + QLatin1Char(':') + text(row, "item_idx");
    // Two worn items give, for example, "3:12,5:40". No worn items and a failed select both give
    // an empty string.
    return pairs.join(QLatin1Char(','));
}

// {"Ranking": [{"Ranking", "MemberID", "MemIdx", "LevelNm", "LevelStep", "Point", "EmblemInfoIdx"}]}.
// The members who earned points in the period (today: "1"; this week from Monday: "2"; all time:
// "0"), most points first; equal points share a rank. Focus "1" lists the rows around the asking
// member, who is listed even without points; a member the list does not hold gets its top.
ServiceReply ranking(PageContext& context, const ServiceRequest& request) {
    static const QString key = QStringLiteral("Ranking");
    const auto memIdx = reader(context, request);
    const auto type = request.integer(QStringLiteral("RankingType"), 0, 2);
    const auto focus = request.integer(QStringLiteral("Focus"), 0, 1);
    if (!memIdx)
        return ServiceReply::refusedRows(key, NOT_LOGGED_IN);
    if (!type || !focus)
        return ServiceReply::refusedRows(key, BAD_REQUEST);
    const QDate today = context.now().date();
    // Sorts before every real ISO day, so type 0 has no lower limit in practice.
    QString from = QStringLiteral("0000-00-00");
    // dayOfWeek runs from 1 for Monday to 7 for Sunday: a Wednesday goes back 1 - 3 = -2 days, a
    // Sunday -6, and a Monday stays.
    if (*type == 1) from = today.toString(Qt::ISODate);
    else if (*type == 2) from = today.addDays(1 - today.dayOfWeek()).toString(Qt::ISODate);
    Store& store = context.store();
    // The day limits belong in the join condition: in WHERE they would drop members with no row in
    // the period, and the asking member must stay listed with 0 earned. Without focus the last
    // value is -1, below the range of member numbers accepted from a request, so only earners
    // remain. Ordering by idx as well keeps ties in a fixed order.
    const auto rows = store.select(
        QStringLiteral("SELECT m.idx, m.nick, m.point AS total, COALESCE(SUM(d.point), 0) AS earned FROM members m"
                       " LEFT JOIN member_days d ON d.member_idx = m.idx AND d.day >= ? AND d.day <= ?"
                       " WHERE m.is_out = 0 GROUP BY m.idx HAVING earned > 0 OR m.idx = ?"
                       " ORDER BY earned DESC, m.idx"),
        {from, today.toString(Qt::ISODate), *focus == 1 ? *memIdx : qint64(-1)});
    if (!rows)
        return ServiceReply::refusedRows(key, STORE_FAILED);

    qsizetype first = 0;
    qsizetype last = qMin<qsizetype>(rows->size(), InfoPages::TOP_ROWS);
    // The window runs from first up to but not including last, cut off at both ends of the list.
    // With AROUND_ROWS at 2, a member at index 5 would get indexes 3 to 7. If the member is not
    // found, the top rows set above stand.
    if (*focus == 1) {
        for (qsizetype i = 0; i < rows->size(); ++i) {
            if (rows->at(i).value(QStringLiteral("idx")).toLongLong() != *memIdx) continue;
            first = qMax<qsizetype>(0, i - InfoPages::AROUND_ROWS);
            last = qMin<qsizetype>(rows->size(), i + InfoPages::AROUND_ROWS + 1);
        }
    }
    QJsonArray list;
    qint64 rank = 0;
    qint64 previous = -1;
    // Starts at 0 and not at first, because a rank depends on all rows above it. Earned 50, 30,
    // 30, 10 gives ranks 1, 2, 2, 4: a tie keeps the earlier rank and the next lower amount takes
    // its own position.
    for (qsizetype i = 0; i < last; ++i) {
        const Store::Row& row = rows->at(i);
        const qint64 earned = row.value(QStringLiteral("earned")).toLongLong();
        if (earned != previous) rank = i + 1;
        previous = earned;
        // Skipped only after the rank is updated, and before wornItems, which runs a query for
        // each listed row.
        if (i < first) continue;
        const qint64 idx = row.value(QStringLiteral("idx")).toLongLong();
        // The level follows the member's total points, while the Point field below shows only
        // those earned in the period.
        const Levels::Level level = Levels::forPoints(row.value(QStringLiteral("total")).toLongLong());
        list.append(QJsonObject{{QStringLiteral("Ranking"), QString::number(rank)},
                                {QStringLiteral("MemberID"), text(row, "nick")},
                                {QStringLiteral("MemIdx"), QString::number(idx)},
                                {QStringLiteral("LevelNm"), level.name()},
                                {QStringLiteral("LevelStep"), QString::number(level.step)},
                                {QStringLiteral("Point"), QString::number(earned)},
                                {QStringLiteral("EmblemInfoIdx"), wornItems(store, idx)}});
    }
    return ServiceReply::rows(key, list);
}

} // namespace

void InfoPages::install(PageTable& table, PageContext& context) {
    table.add(QStringLiteral("MyLearnInfoV2.aspx"), context, learnInfo, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("Ranking.aspx"), context, ranking, PageTable::Repeats::RunAgain);
}

} // namespace standin
