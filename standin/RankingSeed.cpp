/*
 * Turns the parsed ranking seed into rows of members, member_emblems and member_days. A listed
 * member's own row goes in first, then its items and its days; the days under memberDays come last
 * and get no members row here, so those members are written elsewhere beforehand. The first insert
 * that fails ends the run with false and leaves the earlier rows in place, so the caller keeps a
 * transaction open around the call.
 */
#include "RankingSeed.h"

#include "Store.h"

#include <QJsonArray>

namespace standin {

namespace {

// A day is [days ago, study amount, points, short-term, long-term, mastered].
bool writeDays(Store& store, qint64 memIdx, const QJsonArray& days, const QDate& today) {
    for (const QJsonValue& value : days) {
        const QJsonArray day = value.toArray();
        // The first cell counts backwards: run on the 10th, a 3 is stored as the 7th and a 0 as
        // the 10th itself.
        if (!store.exec(QStringLiteral("INSERT INTO member_days (member_idx, day, study_amt, point, short_cnt, long_cnt,"
                                       " master_cnt) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {memIdx, today.addDays(-day.at(0).toInt()).toString(Qt::ISODate), day.at(1).toInt(),
                         day.at(2).toInt(), day.at(3).toInt(), day.at(4).toInt(), day.at(5).toInt()}))
            return false;
    }
    return true;
}

} // namespace

bool RankingSeed::write(Store& store, const QJsonObject& seed, const QDateTime& now) {
    const QDate today = now.date();
    for (const QJsonValue& value : seed.value(QStringLiteral("members")).toArray()) {
        const QJsonObject m = value.toObject();
        const qint64 idx = m.value(QStringLiteral("idx")).toInteger();
        // A member without a "sex" value gets 1, and no login columns are written.
        if (!store.exec(QStringLiteral("INSERT INTO members (idx, nick, sex, point) VALUES (?, ?, ?, ?)"),
                        {idx, m.value(QStringLiteral("nick")).toString(), m.value(QStringLiteral("sex")).toInt(1),
                         m.value(QStringLiteral("point")).toInteger()}))
            return false;
        for (const QJsonValue& e : m.value(QStringLiteral("emblems")).toArray()) {
            const QJsonArray cells = e.toArray();
            if (!store.exec(QStringLiteral("INSERT INTO member_emblems (member_idx, item_idx, cate_idx, is_equip, until_day)"
                                           " VALUES (?, ?, ?, ?, '')"),
                            {idx, cells.at(0).toInt(), cells.at(1).toInt(), cells.at(2).toInt()}))
                return false;
        }
        if (!writeDays(store, idx, m.value(QStringLiteral("days")).toArray(), today)) return false;
    }
    const QJsonObject memberDays = seed.value(QStringLiteral("memberDays")).toObject();
    // JSON keys are text, so the member's index is parsed from the key.
    for (auto it = memberDays.begin(); it != memberDays.end(); ++it)
        if (!writeDays(store, it.key().toLongLong(), it.value().toArray(), today)) return false;
    return true;
}

} // namespace standin
