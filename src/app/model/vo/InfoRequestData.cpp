/*
 * Translates a request kind into its type and two texts through a lookup table. RANK_WEEKLY_ME,
 * for example, gives "2" and "1", while STUDY sets only the type and leaves both attributes null.
 */
#include "app/model/vo/InfoRequestData.h"

namespace zel {

InfoRequestData::InfoRequestData(uint kind) {
    struct Row {
        uint kind;
        const char* period;
        const char* focus;
    };
    static constexpr Row rows[] = {
        {RANK_TODAY_ALL, "1", "0"}, {RANK_TOTAL_ALL, "0", "0"}, {RANK_WEEKLY_ALL, "2", "0"},
        {RANK_TODAY_ME, "1", "1"},  {RANK_TOTAL_ME, "0", "1"},  {RANK_WEEKLY_ME, "2", "1"},
    };
    if (kind == STUDY) {
        type = STUDY;
        return;
    }
    for (const Row& r : rows) {
        if (r.kind == kind) {
            type = kind;
            attribute1 = QString::fromLatin1(r.period);
            attribute2 = QString::fromLatin1(r.focus);
            return;
        }
    }
}

} // namespace zel
