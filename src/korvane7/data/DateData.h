#pragma once

#include <QString>

namespace korvane7 {

// One 14-digit timestamp split into fields, with addition that carries into the larger fields.
// The texts and `total` are rebuilt from the six numbers after every addition.
class DateData {
public:
    int yyyy = 0, mm = 0, dd = 0, hh = 0, mi = 0, ss = 0;
    QString yStr, mStr, dStr, hStr, iStr, sStr;
    qint64 total = 0;
    QString totalStr;

    void setString(const QString& text);
    void setNumber(qint64 number);
    void refreshData();

    // Amounts below 0 are taken as 0 and amounts past about 2.7 million years as that span: the
    // fields always hold a valid date.
    void plusSec(qint64 n);
    void plusMin(qint64 n);
    void plusHour(qint64 n);
    void plusDay(qint64 n);

    // The days of a month (Gregorian); 31 for a number that is no month.
    static int daysInMonth(int year, int month);
};

} // namespace korvane7
