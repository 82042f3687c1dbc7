#pragma once

#include "korvane7/data/JsonReader.h"

#include <QString>

namespace zel {

// A lesson of the member's recent-lessons list, and the progress rule of a library lesson row.
class LessonData {
public:
    // What a library lesson row shows: whether long-term study has begun, the progress bar
    // (70 for touching every word, 30 more for every word in long-term study or mastered) and the
    // mastered bar, both whole percents.
    struct RowLessonPer {
        bool isLongStarted = false;
        int progress = 0;
        int master = 0;
    };

    QString idx = QStringLiteral("");
    QString category = QStringLiteral("");
    QString subCategory = QStringLiteral("");
    QString book = QStringLiteral("");
    QString name = QStringLiteral("");
    uint length = 0;

    // Fills from a row of "MemberLessonChoice".
    void setLastLessonData(const korvane7::JsonReader& row);
    // The progress rule over "WordCnt", "MasterCnt", "LongCnt" and "ShortCnt". A row without
    // words (0 or missing "WordCnt") shows no progress rather than dividing by zero.
    static RowLessonPer getRowLessonPer(const korvane7::JsonReader& row);
    // "book>" (or "subCategory>", or "category>", the first that is set) followed by the name.
    QString getLocation() const;

    bool operator==(const LessonData&) const = default;
};

} // namespace zel
