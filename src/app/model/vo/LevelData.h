#pragma once

#include <QString>

namespace zel {

// A member's level parsed from a level name ("☆☆LV3": two stones, level 3) and a step text.
class LevelData {
public:
    LevelData(const QString& levelName, const QString& levelStep);

    uint levelNo = 0;
    uint levelStoneCnt = 0;
    uint levelStoneStep = 0;
};

} // namespace zel
