#pragma once

#include <QString>

namespace zel {

// A request for the study statistics or for one ranking list. The ranking kinds carry the period
// ("RankingType": "0" all time, "1" today, "2" this week) and the focus ("Focus": "0" the top,
// "1" around the member).
class InfoRequestData {
public:
    static constexpr uint STUDY = 1;
    static constexpr uint RANK_TODAY_ALL = 2;
    static constexpr uint RANK_TOTAL_ALL = 3;
    static constexpr uint RANK_WEEKLY_ALL = 4;
    static constexpr uint RANK_TODAY_ME = 5;
    static constexpr uint RANK_TOTAL_ME = 6;
    static constexpr uint RANK_WEEKLY_ME = 7;

    // An unknown kind leaves type 0 and both attributes absent.
    explicit InfoRequestData(uint kind);

    uint type = 0;
    QString attribute1;
    QString attribute2;
};

} // namespace zel
