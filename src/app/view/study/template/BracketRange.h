#pragma once

#include <QString>

namespace zel {

// The studied part of a sentence text stands in "(" and ")". Where the brackets are, in the text
// shown without them: [begin, end) of `shown`; begin < 0 when the text has no bracket.
struct BracketRange {
    int begin = -1;
    int end = -1;
    static BracketRange of(const QString& text);
};

} // namespace zel
