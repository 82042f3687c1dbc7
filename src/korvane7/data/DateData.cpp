#include "korvane7/data/DateData.h"

#include <QDate>
#include <algorithm>

namespace korvane7 {

namespace {
QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
int pieceNumber(const QString& piece) { return piece.toInt(); } // empty or junk reads as 0

// Amounts come from service settings (deck delays in hours), so a nonsense one must neither
// overflow nor stall the carry: every addition is capped at about 2.7 million years.
constexpr qint64 MAX_DAYS = 1000000000;
// The Gregorian calendar repeats every 400 years, which have this many days.
constexpr qint64 DAYS_PER_400_YEARS = 146097;

qint64 capped(qint64 n, qint64 unitsPerDay) { return std::clamp<qint64>(n, 0, MAX_DAYS * unitsPerDay); }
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
    const qint64 s = ss + capped(n, 86400);
    ss = static_cast<int>(s % 60);
    refreshData();
    if (s >= 60)
        plusMin(s / 60);
}

void DateData::plusMin(qint64 n) {
    const qint64 m = mi + capped(n, 1440);
    mi = static_cast<int>(m % 60);
    refreshData();
    if (m >= 60)
        plusHour(m / 60);
}

void DateData::plusHour(qint64 n) {
    const qint64 h = hh + capped(n, 24);
    hh = static_cast<int>(h % 24);
    refreshData();
    if (h >= 24)
        plusDay(h / 24);
}

void DateData::plusDay(qint64 n) {
    qint64 d = dd + capped(n, 1);
    if (mm >= 1 && mm <= 12 && d > DAYS_PER_400_YEARS) {
        // Whole 400-year cycles first, so the month walk below stays short.
        const qint64 cycles = (d - 1) / DAYS_PER_400_YEARS;
        d -= cycles * DAYS_PER_400_YEARS;
        yyyy += static_cast<int>(cycles * 400);
    }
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
    if (month < 1 || month > 12)
        return 31; // no such month: nothing to index
    if (month == 2 && QDate::isLeapYear(year))
        return 29;
    return days[month - 1];
}

} // namespace korvane7
