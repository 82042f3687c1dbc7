/*
 * Packs a date and time into one decimal number and cuts it apart again by character position.
 * makeTime and getPiece read the run clock, while the formatters work from the digits alone and
 * check no calendar ranges, so their slices are right only for a four-digit year and two-digit
 * fields.
 */
#include "korvane7/data/DateCode.h"

#include "runtime/core/Clock.h"

#include <QDateTime>

namespace korvane7 {

qint64 DateCode::toTimestamp(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Each factor of 100 makes room for two digits: 2018, 3, 5 grows to 201803, then 20180305. The
    // finished number exceeds a 32-bit int, hence the cast on the year.
    return ((((static_cast<qint64>(d.year()) * 100 + d.month()) * 100 + d.day()) * 100 + t.hour()) * 100
            + t.minute()) * 100 + t.second();
}

qint64 DateCode::makeTime() { return toTimestamp(rt::Clock::instance().currentDateTime()); }

QVariant DateCode::getPiece(int kind, bool pad, bool asText) {
    const QDate d = rt::Clock::instance().currentDateTime().date();
    int value = 0;
    switch (kind) {
    case WEEKDAY: return d.dayOfWeek() % 7; // Qt counts Monday 1 .. Sunday 7
    case YEAR: value = d.year(); break;
    case MONTH: value = d.month(); break;
    case DAY: value = d.day(); break;
    default: return {};
    }
    if (!asText)
        return value;
    if (pad && kind != YEAR)
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    return QString::number(value);
}

QString DateCode::getDateInfoType2(qint64 time) {
    const QString s = QString::number(time);
    return s.mid(0, 4) + QLatin1Char('.') + s.mid(4, 2) + QLatin1Char('.') + s.mid(6, 2);
}

QString DateCode::getDayOfWeek(int language, int day) {
    static const char* const names[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    if (language != 0 || day < 0 || day > 6)
        return {};
    return QString::fromLatin1(names[day]);
}

QString DateCode::readEasy(qint64 time) {
    if (time < 1)
        return {};
    return readEasy(QString::number(time));
}

QString DateCode::readEasy(const QString& s) {
    bool ok = false;
    // Text that is not a whole number is turned away here along with 0 and negatives.
    if (s.trimmed().toLongLong(&ok) < 1 || !ok)
        return {};
    return s.mid(0, 4) + QLatin1Char('-') + s.mid(4, 2) + QLatin1Char('-') + s.mid(6, 2) + QStringLiteral("   ")
           + s.mid(8, 2) + QLatin1Char(':') + s.mid(10, 2) + QLatin1Char(':') + s.mid(12, 2);
}

} // namespace korvane7
