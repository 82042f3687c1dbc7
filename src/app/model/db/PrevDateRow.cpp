/*
 * Counts one day's short, long and master records and exports them as a row of texts. Each plus
 * method raises its own count and total together, so total stays their sum as long as the public
 * fields are not written directly.
 */
#include "app/model/db/PrevDateRow.h"

namespace zel {

// Year and month are zero-padded but the day is used as given: 2024, 3 and "07" make "2024-03-07".
PrevDateRow::PrevDateRow(int year, int month, const QString& dayText)
    : dateStr(QStringLiteral("%1-%2-%3").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(dayText)),
      day(dayText) {}

void PrevDateRow::plusShort() {
    ++shortCnt;
    ++total;
    isLive = true;
}

void PrevDateRow::plusLong() {
    ++longCnt;
    ++total;
    isLive = true;
}

void PrevDateRow::plusMaster() {
    ++masterCnt;
    ++total;
    isLive = true;
}

QJsonObject PrevDateRow::exportData() const {
    return QJsonObject{{QStringLiteral("LearnDt"), dateStr},
                       {QStringLiteral("LearnAmt"), QStringLiteral("0")},
                       {QStringLiteral("ShortCnt"), QString::number(shortCnt)},
                       {QStringLiteral("LongCnt"), QString::number(longCnt)},
                       {QStringLiteral("MasterCnt"), QString::number(masterCnt)},
                       {QStringLiteral("StudyAmt"), QString::number(total)}};
}

} // namespace zel
