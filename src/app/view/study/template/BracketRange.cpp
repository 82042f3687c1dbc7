#include "app/view/study/template/BracketRange.h"

namespace zel {

namespace {
QString withoutBrackets(QString text) { return text.remove(QLatin1Char('(')).remove(QLatin1Char(')')); }
} // namespace

BracketRange BracketRange::of(const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    if (open < 0 && close < 0) return {};
    const int length = int(withoutBrackets(text).size());
    // Positions in the text once every bracket before them is gone.
    auto shownAt = [&text](qsizetype at) {
        return int(withoutBrackets(text.left(at)).size());
    };
    BracketRange range;
    range.begin = open >= 0 && (close < 0 || open < close) ? shownAt(open) : 0;
    range.end = close >= 0 && close > open ? shownAt(close) : length;
    if (close >= 0 && open > close) range.end = shownAt(close); // ")" ... "(": the part before ")"
    return range;
}

} // namespace zel
