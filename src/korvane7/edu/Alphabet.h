#pragma once

#include <QStringList>

namespace korvane7 {

// Distractor letters for the letter-scramble exercises.
class Alphabet {
public:
    // A random letter "a" to "z" not among `exclude` ("" when every letter is excluded).
    static QString getRandomAtoZ(const QStringList& exclude = {});
    static QString getRandomAtoZ(const QString& exclude) { return getRandomAtoZ(QStringList{exclude}); }
};

} // namespace korvane7
