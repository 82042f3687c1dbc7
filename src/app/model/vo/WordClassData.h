#pragma once

#include <QString>

namespace zel {

// A word's part-of-speech code (WordCardData::speech) in Korean: the one-letter mark and the full
// name. A code the table lacks is shown as it is.
class WordClassData {
public:
    WordClassData() = delete;
    static QString getMini(const QString& code);
    static QString getFull(const QString& code);
};

} // namespace zel
