#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class DisplayObjectContainer;
class TextField;
}

namespace zel {

class LevelStone;

// A member's level line after the nickname: as many level stones as the level has, at the frame of
// its step, each advanced by its width minus the step's overlap, then "Lv." and the level number in
// the step's colour, 13 px after where a next stone would go. The nickname field is narrowed to its
// text first; the stones start 8 px left of its right edge.
class LevelLine {
public:
    static constexpr double STONE_SIZE = 34;
    static constexpr double NICK_PAD = 10;
    static constexpr double STONE_INSET = 8;
    static constexpr double LV_GAP = 13;

    // Returns the stones added to `parent` (the caller disposes them with the row).
    static QList<std::shared_ptr<LevelStone>> draw(rt::DisplayObjectContainer& parent, rt::TextField& nickTf,
                                                   rt::TextField& lvTf, const QString& levelNm,
                                                   const QString& levelStep, double stoneDrop,
                                                   double stoneSize = STONE_SIZE);
};

} // namespace zel
