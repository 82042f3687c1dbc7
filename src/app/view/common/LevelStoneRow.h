#pragma once

#include <QList>
#include <memory>
#include <optional>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
}

namespace zel {

class LevelStone;

// The desktop pages' row of level stones after the level-name picture: the member's stones of the
// level step, then dimmed ones (alpha 0.6) up to five, in one row from the picture's right edge at
// its y minus 5, each next stone at the previous x plus its width minus 10.
class LevelStoneRow {
public:
    LevelStoneRow() = delete;

    static constexpr int STONES = 5;
    static constexpr double DIMMED_ALPHA = 0.6;
    static constexpr double RAISE = 5;
    static constexpr double OVERLAP = 10;

    // Adds the stones to `host` and returns them, full ones first; the full ones go on top, the
    // dimmed ones at `dimmedDepth` when given (beneath the page's art), else on top too.
    static QList<std::shared_ptr<LevelStone>> make(rt::DisplayObjectContainer& host, const rt::DisplayObject& levelName,
                                                   uint step, uint count, std::optional<int> dimmedDepth = {});
};

} // namespace zel
