/*
 * Reads a member's figures of one day, or creates the row they are added to. Reading does not
 * write: a missing row is filled in memory only.
 */
#include "MemberDays.h"

namespace standin {

std::optional<Store::Row> MemberDays::read(Store& store, qint64 memberIdx, const QString& day) {
    auto row = store.selectOne(QStringLiteral("SELECT * FROM member_days WHERE member_idx = ? AND day = ?"),
                               {memberIdx, day});
    if (row && row->isEmpty()) {
        // The filled row has no member_idx or day, so callers must not read those from it.
        for (const char* column : {"study_amt", "point", "correct", "wrong", "short_cnt", "long_cnt", "master_cnt",
                                   "new_cnt", "review_amt", "pin_amt", "wave_amt", "rewarded_amt"})
            row->insert(QLatin1String(column), 0);
        row->insert(QStringLiteral("study_time"), QStringLiteral("00:00:00"));
    }
    return row;
}

bool MemberDays::ensure(Store& store, qint64 memberIdx, const QString& day) {
    // OR IGNORE keeps a row that is already there, instead of resetting its figures.
    return store.exec(QStringLiteral("INSERT OR IGNORE INTO member_days (member_idx, day) VALUES (?, ?)"),
                      {memberIdx, day});
}

} // namespace standin
