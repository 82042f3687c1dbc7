/*
 * Turns the last four parts of two dotted version texts into numbers and lets the first differing
 * pair decide.
 */
#include "korvane7/system/VersionCheck.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace korvane7 {

namespace {
// The four rightmost parts, most significant first; none when the text is not such a version.
std::optional<QList<qulonglong>> parts(const QString& text) {
    const QStringList all = text.split(QLatin1Char('.'));
    if (all.size() < 4)
        return std::nullopt;
    QList<qulonglong> result;
    // Starts four from the end, so "1.2.3.4.5" is read as 2, 3, 4, 5.
    for (qsizetype i = all.size() - 4; i < all.size(); ++i) {
        const QString part = all[i].trimmed();
        if (part.isEmpty()) {
            // An empty part counts as zero: "1..0.3" reads as 1, 0, 0, 3.
            result.append(0);
            continue;
        }
        bool ok = false;
        const qulonglong n = part.toULongLong(&ok);
        // toULongLong accepts a leading plus sign, so that form is refused separately.
        if (!ok || part.front() == QLatin1Char('+'))
            return std::nullopt;
        result.append(n);
    }
    return result;
}
} // namespace

bool VersionCheck::isHighestVersion(const QString& mine, const QString& server) {
    const auto a = parts(mine);
    const auto b = parts(server);
    if (!a || !b)
        return true;
    for (int i = 0; i < 4; ++i) {
        if ((*a)[i] != (*b)[i])
            return (*a)[i] > (*b)[i];
    }
    return true;
}

} // namespace korvane7
