/*
 * Splits texts by position, phone numbers from the front and birth dates from the end; short input
 * gives short or empty pieces.
 */
#include "korvane7/data/MemberTool.h"

#include <algorithm>

namespace korvane7 {

QStringList MemberTool::getMobileNumber(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char('-'));
    const QString first = digits.left(3);
    const QString rest = digits.mid(3);
    // The last piece is filled before the middle one, so "0101234" gives "010", "" and "1234" and
    // counts as blank.
    const QString last = rest.right(4);
    return {first, rest.left(rest.size() - last.size()), last};
}

bool MemberTool::isMobileBlank(const QString& text) {
    const QStringList parts = getMobileNumber(text);
    return std::any_of(parts.begin(), parts.end(), [](const QString& p) { return p.isEmpty(); });
}

QStringList MemberTool::getBirthNumber(const QString& text) {
    // Characters [n - fromEnd, n - fromEnd + length), clipped to the text.
    const auto fromEnd = [&text](qsizetype fromEnd, qsizetype length) {
        qsizetype start = text.size() - fromEnd;
        // The end is fixed before start is clipped: in "900305" the year runs from -2 to 2 and
        // gives "90".
        qsizetype end = start + length;
        start = std::max<qsizetype>(start, 0);
        return end <= start ? QString() : text.mid(start, end - start);
    };
    return {fromEnd(8, 4), fromEnd(4, 2), fromEnd(2, 2)};
}

} // namespace korvane7
