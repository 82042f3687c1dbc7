/*
 * Turns the rows of the statistics reply into texts, counts and a chart maximum. setDefaultData
 * reads the today row and empties the day lists, so it must run before the day rows are pushed.
 * Each pushList call then appends one label and one amount, keeping the two lists in step, and
 * adds to the week sums.
 */
#include "app/model/vo/InfoData.h"

#include "app/model/ZelCtrl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zel {

// Starting at the daily line keeps the chart maximum from ever falling below it.
InfoData::InfoData() : maxWeek(ZelCtrl::DAILY_STUDY_LINE) {}

void InfoData::setDefaultData(const korvane7::JsonReader& row) {
    weekDate.clear();
    weekValue.clear();
    todayProgressAmt = row["TodayStudyAmt"].asText();
    cntShortToday = row["TodayShortCnt"].asInt();
    cntLongToday = row["TodayLongCnt"].asInt();
    cntMasterToday = row["TodayMasterCnt"].asInt();
    // A missing or non-numeric amount shows 0 % rather than NaN.
    const double amount = korvane7::JsonReader(QJsonValue(todayProgressAmt)).asNumberOr(0);
    todayPercent = std::floor(amount / ZelCtrl::DAILY_STUDY_LINE * 100);
}

void InfoData::pushDate(const korvane7::JsonReader& row) {
    QString date = row["LearnDt"].asText(QStringLiteral(""));
    date.replace(QLatin1Char('-'), QLatin1Char('.'));
    // Drops the first five characters, the year and its separator.
    weekDate.append(date.mid(5));
}

void InfoData::pushList(const korvane7::JsonReader& row) {
    pushDate(row);
    const korvane7::JsonReader amount = row["StudyAmt"];
    // A missing or null amount still adds an entry, so weekValue keeps the same length as
    // weekDate.
    weekValue.append(amount.isPresent() && !amount.isNull() ? amount.asText() : QStringLiteral("0"));
    const double value = amount.asNumberOr(0);
    // Cut to a whole number (a text such as "450.7" counts as 450); NaN never compares larger.
    if (value > maxWeek)
        maxWeek = static_cast<uint>(std::min(value, double(std::numeric_limits<uint>::max())));
    cntShortWeek += row["ShortCnt"].asInt();
    cntLongWeek += row["LongCnt"].asInt();
    cntMasterWeek += row["MasterCnt"].asInt();
}

} // namespace zel
