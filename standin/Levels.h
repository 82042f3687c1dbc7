#pragma once

#include <QString>

namespace standin {

// The member levels: level n is reached at 100 * n * (n - 1) points (0, 200, 600, 1200 ...).
// A level's name is its stones, "LV" and its number; five levels share one kind of stone (the step).
class Levels {
public:
    static constexpr int MAX_LEVEL = 99;

    struct Level {
        int number = 1;
        int stones = 1;
        int step = 1;
        qint64 from = 0; // the point total at which it is reached
        QString name() const;
    };

    static Level forPoints(qint64 points);
    static Level level(int number);
};

} // namespace standin
