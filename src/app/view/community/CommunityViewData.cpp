/*
 * Looks up the level text's colour and the stones' overlap by stone step; a step outside 1 to 6
 * gets step 1's colour and no overlap.
 */
#include "app/view/community/CommunityViewData.h"

namespace zel {

quint32 CommunityViewData::getLvColor(uint step) {
    switch (step) {
    case 2: return 0xAAAAA9;
    case 3: return 0xF0CA18;
    case 4: return 0x408FDE;
    case 5: return 0xE42C38;
    case 6: return 0x22BFCA;
    default: return 0xF3B38F; // step 1 and any other
    }
}

double CommunityViewData::getLvStoneGap(uint step) {
    if (step >= 1 && step <= 3) return 7;
    if (step >= 4 && step <= 6) return 15;
    return 0;
}

} // namespace zel
