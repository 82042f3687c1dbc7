#include "app/model/module/OverTimeChecker.h"

#include "app/model/vo/WordCardData.h"
#include "korvane7/data/DateCode.h"
#include "korvane7/data/DateData.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

constexpr qint64 FOURTEEN_DIGITS_MIN = 10000000000000LL;
constexpr qint64 FOURTEEN_DIGITS_MAX = 99999999999999LL;
// Every carry is capped as DateData caps it (about 2.7 million years), so that a junk delay
// neither overflows nor walks millions of months.
constexpr qint64 MAX_DAYS = 1000000000LL;
qint64 capped(qint64 n, qint64 unitsPerDay) { return std::clamp<qint64>(n, 0, MAX_DAYS * unitsPerDay); }
// The Gregorian calendar repeats every 400 years, which have this many days.
constexpr qint64 DAYS_PER_400_YEARS = 146097;

// The slow, general path: any width of number, cut by text positions.
qint64 addSecondsByText(qint64 stamp, qint64 seconds) {
    korvane7::DateData d;
    d.setNumber(stamp);
    d.plusSec(seconds);
    return d.total;
}

} // namespace

qint64 OverTimeChecker::addSeconds(qint64 stamp, qint64 seconds) {
    seconds = capped(seconds, 86400);
    // Only a full 14-digit number splits into its fields by division; anything else is cut by its
    // text positions, which DateData does.
    if (stamp < FOURTEEN_DIGITS_MIN || stamp > FOURTEEN_DIGITS_MAX) return addSecondsByText(stamp, seconds);

    // Most times and delays stay within the day: only the time of day changes. (The same sums as
    // the carries below, done on the seconds of the day.)
    const qint64 timeOfDay = stamp % 1000000LL;
    const qint64 hours = timeOfDay / 10000LL;
    const qint64 minutes = timeOfDay / 100LL % 100;
    const qint64 secs = timeOfDay % 100;
    if (hours < 24 && minutes < 60 && secs < 60 && seconds < 86400) {
        const qint64 t = hours * 3600 + minutes * 60 + secs + seconds;
        if (t < 86400) return stamp - timeOfDay + t / 3600 * 10000LL + t / 60 % 60 * 100LL + t % 60;
    }

    qint64 yyyy = stamp / 10000000000LL;
    qint64 mm = stamp / 100000000LL % 100;
    qint64 dd = stamp / 1000000LL % 100;
    qint64 hh = stamp / 10000LL % 100;
    qint64 mi = stamp / 100LL % 100;
    qint64 ss = stamp % 100;

    const qint64 s = ss + seconds;
    ss = s % 60;
    if (s >= 60) {
        const qint64 m = mi + capped(s / 60, 1440);
        mi = m % 60;
        if (m >= 60) {
            const qint64 h = hh + capped(m / 60, 24);
            hh = h % 24;
            if (h >= 24) {
                qint64 d = dd + capped(h / 24, 1);
                if (mm >= 1 && mm <= 12 && d > DAYS_PER_400_YEARS) {
                    const qint64 cycles = (d - 1) / DAYS_PER_400_YEARS;
                    d -= cycles * DAYS_PER_400_YEARS;
                    yyyy += cycles * 400;
                }
                while (mm >= 1 && mm <= 12 && d > korvane7::DateData::daysInMonth(static_cast<int>(yyyy), static_cast<int>(mm))) {
                    d -= korvane7::DateData::daysInMonth(static_cast<int>(yyyy), static_cast<int>(mm));
                    if (++mm > 12) {
                        mm = 1;
                        ++yyyy;
                    }
                }
                dd = std::min<qint64>(d, 99);
            }
        }
    }
    // The year is written unpadded and every other field as two digits, so the joined text reads
    // back as this sum.
    return yyyy * 10000000000LL + mm * 100000000LL + dd * 1000000LL + hh * 10000LL + mi * 100LL + ss;
}

qint64 OverTimeChecker::stampOf(double lastTest) {
    if (!std::isfinite(lastTest) || lastTest <= 0) return 0;
    if (lastTest >= 9.2e18) return FOURTEEN_DIGITS_MAX;
    return static_cast<qint64>(lastTest);
}

int OverTimeChecker::dayOfMonth(qint64 stamp) {
    korvane7::DateData d;
    d.setNumber(stamp);
    return d.dd;
}

bool OverTimeChecker::isToday(const WordCardData& card) {
    const int today = korvane7::DateCode::getPiece(korvane7::DateCode::DAY, true, false).toInt();
    return dayOfMonth(stampOf(card.lastTest)) == today;
}

bool OverTimeChecker::isOverTimeMin(const WordCardData& card, qint64 minutes) {
    return isOverTimeSec(card, std::max<qint64>(0, minutes) * 60);
}

bool OverTimeChecker::isOverTimeSec(const WordCardData& card, qint64 seconds) {
    return addSeconds(stampOf(card.lastTest), seconds) < korvane7::DateCode::makeTime();
}

} // namespace zel
