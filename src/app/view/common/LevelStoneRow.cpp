/*
 * Builds the row in one pass, carrying x from stone to stone and telling full from dimmed by the
 * index.
 */
#include "app/view/common/LevelStoneRow.h"

#include "app/view/common/LevelStone.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>

namespace zel {

QList<std::shared_ptr<LevelStone>> LevelStoneRow::make(rt::DisplayObjectContainer& host, const rt::DisplayObject& levelName,
                                                       uint step, uint count, std::optional<int> dimmedDepth) {
    const int full = int(count);
    // A count of 3 adds 2 dimmed stones; a count of 7 adds none and gives a row of 7.
    const int dimmed = std::max(0, STONES - full);
    double x = levelName.x() + levelName.width();
    const double y = levelName.y() - RAISE;
    QList<std::shared_ptr<LevelStone>> stones;
    for (int i = 0; i < full + dimmed; ++i) {
        auto stone = std::make_shared<LevelStone>(step);
        stone->setMouseEnabled(false);
        stone->setPosition(x, y);
        x += stone->width() - OVERLAP;
        if (i >= full) stone->setAlpha(DIMMED_ALPHA);
        // The smaller of the two keeps the index within the child list when the page has fewer
        // children than the depth asked for.
        if (i >= full && dimmedDepth) host.addChildAt(stone, std::min(*dimmedDepth, host.numChildren()));
        else host.addChild(stone);
        stones.append(stone);
    }
    return stones;
}

} // namespace zel
