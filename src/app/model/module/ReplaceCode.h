#pragma once

#include <QString>
#include <QStringList>

namespace zel {

// The line-break codec of board texts. Stored texts mark a line break with "(nextline)" (older
// ones with "nnxxeettline"); the write field gives a carriage return for each line break. Every
// other character, markup included, passes through as it is.
class ReplaceCode {
public:
    ReplaceCode() = delete;

    static inline const QString NEXT_LINE_EN = QStringLiteral("(nextline)");
    static inline const QString NEXT_LINE_OLD = QStringLiteral("nnxxeettline");
    static inline const QString NEXT_LINE_DE = QStringLiteral("\n");

    // Every carriage return becomes "(nextline)"; a line feed stays.
    static QString encode(const QString& text);
    // Both markers become line feeds (the older one first).
    static QString decode(const QString& text);
    // The older marker becomes a line feed, then the text is split at each "(nextline)".
    static QStringList decodeArray(const QString& text);
};

} // namespace zel
