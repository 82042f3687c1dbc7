#include "korvane7/data/DateData.h"

#include <QDate>
#include <algorithm>

namespace korvane7 {

namespace {
QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
int pieceNumber(const QString& piece) { return piece.toInt(); } // empty or junk reads as 0
} // namespace

void DateData::setString(const QString& text) {
    totalStr = text;
    total = text.toLongLong();
    yStr = text.mid(0, 4);
    mStr = text.mid(4, 2);
    dStr = text.mid(6, 2);
    hStr = text.mid(8, 2);
    iStr = text.mid(10, 2);
    sStr = text.mid(12, 2);
    yyyy = pieceNumber(yStr);
    mm = pieceNumber(mStr);
    dd = pieceNumber(dStr);
    hh = pieceNumber(hStr);
    mi = pieceNumber(iStr);
    ss = pieceNumber(sStr);
}

void DateData::setNumber(qint64 number) {
    setString(QString::number(number));
    total = number;
}

void DateData::refreshData() {
    yStr = QString::number(yyyy);
    mStr = two(mm);
    dStr = two(dd);
    hStr = two(hh);
    iStr = two(mi);
    sStr = two(ss);
    totalStr = yStr + mStr + dStr + hStr + iStr + sStr;
    total = totalStr.toLongLong();
}

void DateData::plusSec(qint64 n) {
    const qint64 s = ss + std::max<qint64>(0, n);
    ss = static_cast<int>(s % 60);
    refreshData();
    if (s >= 60)
        plusMin(s / 60);
}

void DateData::plusMin(qint64 n) {
    const qint64 m = mi + std::max<qint64>(0, n);
    mi = static_cast<int>(m % 60);
    refreshData();
    if (m >= 60)
        plusHour(m / 60);
}

void DateData::plusHour(qint64 n) {
    const qint64 h = hh + std::max<qint64>(0, n);
    hh = static_cast<int>(h % 24);
    refreshData();
    if (h >= 24)
        plusDay(h / 24);
}

void DateData::plusDay(qint64 n) {
    qint64 d = dd + std::max<qint64>(0, n);
    while (mm >= 1 && mm <= 12 && d > daysInMonth(yyyy, mm)) {
        d -= daysInMonth(yyyy, mm);
        if (++mm > 12) {
            mm = 1;
            ++yyyy;
        }
    }
    // Without a month (a time never set) nothing carries; keep the day in range of an int.
    dd = static_cast<int>(std::min<qint64>(d, 99));
    refreshData();
}

int DateData::daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && QDate::isLeapYear(year))
        return 29;
    return days[month - 1];
}

} // namespace korvane7
