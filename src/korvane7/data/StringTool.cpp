/*
 * Normalises and tests text one UTF-16 unit at a time, with no locale or shared state, and leaves
 * its arguments unchanged.
 */
#include "korvane7/data/StringTool.h"

#include <algorithm>

namespace korvane7 {

QString StringTool::change160to32(const QString& text) {
    QString result = text;
    result.replace(QChar(160), QChar(32));
    return result;
}

bool StringTool::isNumber(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// An entry of `allowed` matters only when it is one character long, as each is compared whole with
// a single character.
bool StringTool::isAlphabet(const QString& text, const QStringList& allowed) {
    return std::all_of(text.begin(), text.end(), [&allowed](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || allowed.contains(QString(c));
    });
}

// Bytes in UTF-8, not letters: "a" counts 1 and a Hangul syllable 3.
int StringTool::getTextByteLength(const QString& text) { return static_cast<int>(text.toUtf8().size()); }

QString StringTool::getTextDepth(const QString& unit, int count) { return unit.repeated(std::max(0, count)); }

QString StringTool::getOnlySpelling(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // A no-break space (160) stays in unless change160to32 ran first.
        if (u != ',' && u != '-' && u != 13 && u != 7 && u != 32)
            result.append(c);
    }
    return result;
}

} // namespace korvane7
