/*
 * Parses a restrict pattern once into a list of character ranges, then tests each character
 * against them.
 */
#include "runtime/display/InputRestriction.h"

namespace rt {

InputRestriction::InputRestriction(const QString& pattern) {
    bool refusing = false;
    const auto take = [&](qsizetype& i) {
        // A backslash at the very end has nothing to escape and stands for itself.
        if (pattern[i] == u'\\' && i + 1 < pattern.size()) ++i;
        return pattern[i++];
    };
    for (qsizetype i = 0; i < pattern.size();) {
        if (pattern[i] == u'^') {
            refusing = !refusing;
            ++i;
            continue;
        }
        const QChar from = take(i);
        QChar to = from;
        // A "-" that ends the pattern is a plain character: "a-" takes "a" and "-".
        if (i + 1 < pattern.size() && pattern[i] == u'-') {
            ++i;
            to = take(i);
        }
        m_ranges.append(Range{from, to, refusing});
        if (!refusing) m_hasAccepted = true;
    }
}

bool InputRestriction::allows(QChar c) const {
    // With refusals alone, everything else passes.
    bool accepted = !m_hasAccepted;
    for (const Range& range : m_ranges) {
        if (c < range.from || c > range.to) continue;
        // A refusal wins whatever the order: "a-z^m" takes "a" but not "m".
        if (range.refused) return false;
        accepted = true;
    }
    return accepted;
}

QString InputRestriction::filter(const QString& text, int maxChars) const {
    QString out;
    for (QChar c : text)
        if (allows(c)) out += c;
    if (maxChars > 0 && out.size() > maxChars) out.truncate(maxChars);
    return out;
}

} // namespace rt
