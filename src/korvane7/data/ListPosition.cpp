/*
 * Steps a cell cursor: from 0 by 50 with cutLineX 100, the second call wraps.
 */
#include "korvane7/data/ListPosition.h"

namespace korvane7 {

void ListPosition::next() {
    x += spaceX;
    isNextLine = x >= cutLineX;
    if (isNextLine) {
        x = initX;
        y += spaceY;
    }
}

} // namespace korvane7
