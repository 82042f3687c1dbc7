#pragma once

#include <QtGlobal>

namespace zel {

class WordCardData;

// The due tests on a card's 14-digit last-study time (YYYYMMDDhhmmss), on the run clock.
//
// A card is due from the first second after its last study time plus the delay, across the end of
// a day, a month or a year alike; a card never studied (time 0) is always due. The addition carries
// field by field exactly as korvane7::DateData does, but on integers: the flows test every card of
// every deck at each wave, so this has to stay cheap for decks of many thousands of cards.
class OverTimeChecker {
public:
    OverTimeChecker() = delete;

    // True when the day of the month of the card's last study equals today's (month and year are
    // not compared).
    static bool isToday(const WordCardData& card);
    // True when the last study time plus the delay lies before now. Records nothing on the card.
    static bool isOverTimeMin(const WordCardData& card, qint64 minutes);
    static bool isOverTimeSec(const WordCardData& card, qint64 seconds);

    // `stamp` plus `seconds` (0 or more), carried into minutes, hours, days, months and years.
    static qint64 addSeconds(qint64 stamp, qint64 seconds);
    // A card's stored time as a timestamp: junk (not finite, negative) reads as never set.
    static qint64 stampOf(double lastTest);
    // The day of the month of a timestamp, cut from its digits as DateData cuts them.
    static int dayOfMonth(qint64 stamp);
};

} // namespace zel
