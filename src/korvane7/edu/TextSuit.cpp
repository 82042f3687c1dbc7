/*
 * Cuts a text into lines by the first separator that applies: comma, then hyphen, then space.
 * Brackets shield separators from the hyphen test and the comma cut, but the halving step splits
 * at every separator, bracketed or not.
 */
#include "korvane7/edu/TextSuit.h"

namespace korvane7 {

namespace {
// Whether `ch` occurs outside brackets, scanning from the end and toggling at every bracket.
bool hasOutside(const QString& text, QChar ch) {
    // A lone bracket shields all that precedes it: in "a-b)" the hyphen counts as inside.
    bool inside = false;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == QLatin1Char('(') || c == QLatin1Char(')'))
            inside = !inside;
        else if (c == ch && !inside)
            return true;
    }
    return false;
}

QStringList cutAfterCommas(const QString& text) {
    QStringList lines;
    QString line;
    bool inside = false;
    for (QChar c : text) {
        line.append(c);
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            inside = !inside;
        } else if (c == QLatin1Char(',') && !inside) {
            lines.append(line);
            line.clear();
        }
    }
    lines.append(line); // a text ending in a comma gets an empty last line
    return lines;
}

QStringList halves(const QString& text, QChar sep, const QString& secondPrefix) {
    const QStringList parts = text.split(sep);
    // The first half takes the odd part: "a-b-c" has three parts, h is 2, and the lines are "a-b"
    // and "-c".
    const qsizetype h = (parts.size() + 1) / 2;
    return {parts.mid(0, h).join(sep), secondPrefix + parts.mid(h).join(sep)};
}
} // namespace

QStringList TextSuit::getTextArray(const QString& text, int limit) {
    const bool hyphen = hasOutside(text, QLatin1Char('-'));
    // The limit itself is already too long: 12 characters at limit 12 go on to be cut.
    if (!hyphen && text.size() < limit)
        return {text};
    if (hasOutside(text, QLatin1Char(',')))
        return cutAfterCommas(text);
    if (hyphen)
        return halves(text, QLatin1Char('-'), QStringLiteral("-"));
    // Without a space there is one part, so the second line is empty.
    return halves(text, QLatin1Char(' '), QString());
}

QString TextSuit::getTextArrayJoinEnter(const QString& text, int limit) {
    return getTextArray(text, limit).join(QLatin1Char('\n'));
}

} // namespace korvane7
