#pragma once

#include <QString>
#include <QStringList>

namespace korvane7 {

// Checks on what members write: profanity, and words posing as the service's administrator.
// The profanity fragments are a data file of the app (":/data/badwords.txt", one per line).
class BadWordsFilter {
public:
    static bool isBadWord(const QString& text);
    static bool isAdminWord(const QString& text);

    // The text without the punctuation, spaces and the digits 1, 2 and 3 that the checks ignore.
    static QString clean(const QString& text);
    static const QStringList& badWords();
    static const QStringList& adminWords();
};

} // namespace korvane7
