/*
 * Turns a point total into a level by walking up the thresholds, all derived from the level
 * number.
 */
#include "Levels.h"

#include <algorithm>

namespace standin {

QString Levels::Level::name() const {
    return QString(stones, QChar(0x2606)) + QStringLiteral("LV") + QString::number(number);
}

Levels::Level Levels::level(int number) {
    Level level;
    level.number = std::clamp(number, 1, MAX_LEVEL);
    // Level 7 gives 2 stones, step 2 and a threshold of 4200 points.
    level.stones = (level.number - 1) % 5 + 1;
    level.step = (level.number - 1) / 5 + 1;
    level.from = 100LL * level.number * (level.number - 1);
    return level;
}

Levels::Level Levels::forPoints(qint64 points) {
    int number = 1;
    while (number < MAX_LEVEL && level(number + 1).from <= points)
        ++number;
    return level(number);
}

} // namespace standin
