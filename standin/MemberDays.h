#pragma once

#include "Store.h"

namespace standin {

// A member's figures of one day (studied cards, points, counts, study time) in member_days.
class MemberDays {
public:
    // The day's row; zeros when the member has none yet; nothing on a store error.
    static std::optional<Store::Row> read(Store& store, qint64 memberIdx, const QString& day);
    // Makes sure the day's row exists, so that updates can add to it.
    static bool ensure(Store& store, qint64 memberIdx, const QString& day);
};

} // namespace standin
