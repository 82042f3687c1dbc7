#pragma once

#include <QStringList>

namespace korvane7 {

// Splitters of member fields.
class MemberTool {
public:
    // [first 3, middle, last 4] of the number without hyphens; a short number leaves the middle
    // empty first, then the last part.
    static QStringList getMobileNumber(const QString& text);
    static bool isMobileBlank(const QString& text);
    // [year, month, day] taken from the end of an eight-digit birth date.
    static QStringList getBirthNumber(const QString& text);
};

} // namespace korvane7
