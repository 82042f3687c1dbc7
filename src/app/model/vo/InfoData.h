#pragma once

#include "korvane7/data/JsonReader.h"

#include <QString>
#include <QStringList>

namespace zel {

// The study statistics of today and of the past days, as the statistics page gives them.
class InfoData {
public:
    InfoData();

    QString todayProgressAmt;
    double todayPercent = 0;
    int cntShortToday = 0;
    int cntLongToday = 0;
    int cntMasterToday = 0;
    QStringList weekDate;
    QStringList weekValue;
    int cntShortWeek = 0;
    int cntLongWeek = 0;
    int cntMasterWeek = 0;
    uint maxWeek = 0;

    // The today row: today's amount, its percent of the daily line and the three counts.
    void setDefaultData(const korvane7::JsonReader& row);
    // One day row, in reply order: its label, amount, the chart maximum and the week sums.
    void pushList(const korvane7::JsonReader& row);
    // Only the day row's label ("2026-01-08" is shown as "01.08").
    void pushDate(const korvane7::JsonReader& row);
};

} // namespace zel
