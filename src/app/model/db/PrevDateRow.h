#pragma once

#include <QJsonObject>
#include <QString>

namespace zel {

// One earlier day of the week's study figures counted from the realtime database's records.
class PrevDateRow {
public:
    // `dateStr` becomes "<year>-<month>-<day>" of the current month.
    PrevDateRow(int year, int month, const QString& day);

    void plusShort();
    void plusLong();
    void plusMaster();

    // The week row of the statistics page: LearnDt, LearnAmt, ShortCnt, LongCnt, MasterCnt, StudyAmt.
    QJsonObject exportData() const;

    QString dateStr;
    QString day;
    int shortCnt = 0;
    int longCnt = 0;
    int masterCnt = 0;
    int total = 0;
    bool isLive = false;
};

} // namespace zel
