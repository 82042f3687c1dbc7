#include "app/model/vo/InfoData.h"

#include "app/ZelCtrl.h"

#include <cmath>

namespace zel {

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

void InfoData::pushList(const korvane7::JsonReader& row) {
    QString date = row["LearnDt"].asText(QStringLiteral(""));
    date.replace(QLatin1Char('-'), QLatin1Char('.'));
    weekDate.append(date.mid(5));
    const korvane7::JsonReader amount = row["StudyAmt"];
    weekValue.append(amount.isPresent() && !amount.isNull() ? amount.asText() : QStringLiteral("0"));
    const double value = amount.asNumberOr(0);
    if (value > maxWeek)
        maxWeek = amount.asUInt();
    cntShortWeek += row["ShortCnt"].asInt();
    cntLongWeek += row["LongCnt"].asInt();
    cntMasterWeek += row["MasterCnt"].asInt();
}

} // namespace zel
