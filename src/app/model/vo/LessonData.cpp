/*
 * Reads a recent lesson, computes the two bars of a library row and builds the location text. The
 * bars come from word counts alone, so getRowLessonPer is static and touches no lesson fields.
 */
#include "app/model/vo/LessonData.h"

#include "korvane7/system/Log.h"

#include <cmath>

namespace zel {

namespace {

// floor() as an int; a non-finite value (from a malformed row) counts as 0.
int floorToInt(double v) {
    if (!std::isfinite(v))
        return 0;
    const double f = std::floor(v);
    // Casting a double outside the int range is undefined behaviour, so both ends are clamped
    // first.
    if (f >= 2147483647.0)
        return 2147483647;
    if (f <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(f);
}

} // namespace

void LessonData::setLastLessonData(const korvane7::JsonReader& row) {
    idx = row["LessonIdx"].asText(QStringLiteral(""));
    category = row["CategoryNm"].asText(QStringLiteral(""));
    subCategory = row["SubCategoryNm"].asText(QStringLiteral(""));
    book = row["BookNm"].asText(QStringLiteral(""));
    name = row["LessonNm"].asText(QStringLiteral(""));
    length = row["WordCnt"].asUInt();
}

LessonData::RowLessonPer LessonData::getRowLessonPer(const korvane7::JsonReader& row) {
    // A count the row lacks counts as 0, so one missing figure cannot poison the others.
    const double w = row["WordCnt"].asNumberOr(0);
    const double m = row["MasterCnt"].asNumberOr(0);
    const double l = row["LongCnt"].asNumberOr(0);
    const double s = row["ShortCnt"].asNumberOr(0);
    const double untouched = w - m - l - s;

    RowLessonPer per;
    per.isLongStarted = l > 0;
    // Written as a negation so that NaN is turned away along with zero and negative counts.
    // isLongStarted is already set by then.
    if (!(w > 0))
        return per;
    // Each share is floored by itself. With 8 words, 2 mastered, 2 long and 2 short, 2 are
    // untouched: 6/8 of 70 gives 52, 4/8 of 30 gives 15, so progress is 67 and master is 25.
    if (untouched != w)
        per.progress = floorToInt((w - untouched) / w * 70) + floorToInt((l + m) / w * 30);
    per.master = floorToInt(m / w * 100);
    return per;
}

QString LessonData::getLocation() const {
    QString place;
    if (!book.isEmpty())
        place = book + QLatin1Char('>');
    else if (!subCategory.isEmpty())
        place = subCategory + QLatin1Char('>');
    else if (!category.isEmpty())
        place = category + QLatin1Char('>');
    if (!name.isEmpty())
        place += name;
    korvane7::Log::send(QStringLiteral("getLocation ") + place);
    return place;
}

} // namespace zel
