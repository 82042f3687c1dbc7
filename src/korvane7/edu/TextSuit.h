#pragma once

#include <QStringList>

namespace korvane7 {

// Breaks an English word or a Korean meaning into the lines a card shows.
class TextSuit {
public:
    // One line when short and free of hyphens outside brackets; else cut after each comma outside
    // brackets, or into two halves at hyphens, or failing those at spaces.
    static QStringList getTextArray(const QString& text, int limit = 12);
    static QString getTextArrayJoinEnter(const QString& text, int limit = 12);
};

} // namespace korvane7
