/*
 * Gathers the permitted letters first and then draws once, so exclusions never cause a second
 * draw.
 */
#include "korvane7/edu/Alphabet.h"

#include "korvane7/system/Random.h"

#include <algorithm>

namespace korvane7 {

QString Alphabet::getRandomAtoZ(const QStringList& exclude) {
    QStringList letters;
    for (char c = 'a'; c <= 'z'; ++c) {
        const QString letter(QLatin1Char{c});
        if (!exclude.contains(letter))
            letters.append(letter);
    }
    if (letters.isEmpty())
        return {};
    // The cap keeps a draw of 1.0 on the last letter.
    const auto i = std::min<qsizetype>(static_cast<qsizetype>(Random::next() * letters.size()), letters.size() - 1);
    return letters[i];
}

} // namespace korvane7
