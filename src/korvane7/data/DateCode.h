#pragma once

#include <QString>
#include <QVariant>

namespace korvane7 {

// The 14-digit local timestamp YYYYMMDDhhmmss and its pieces and display forms. The current time is
// the run clock's (rt::Clock), so tests can set it. 0 stands for a time never set.
class DateCode {
public:
    enum Piece { WEEKDAY = 0, YEAR = 1, MONTH = 2, DAY = 3 };

    static qint64 makeTime();
    static qint64 toTimestamp(const QDateTime& dateTime);
    // A piece of the current local date: the weekday (0 Sunday) is always a number; the others are a
    // text (zero-padded when `pad`) unless `asText` is false. An unknown kind gives an invalid value.
    static QVariant getPiece(int kind = YEAR, bool pad = true, bool asText = true);
    // "2018.03.05" from the first eight digits.
    static QString getDateInfoType2(qint64 time);
    static QString getDayOfWeek(int language = 0, int day = 0);
    // "2018-03-05   09:05:02"; "" for a time below 1.
    static QString readEasy(qint64 time);
    static QString readEasy(const QString& time);
};

} // namespace korvane7
