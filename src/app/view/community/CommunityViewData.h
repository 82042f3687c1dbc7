#pragma once

#include <QtGlobal>

namespace zel {

// How a member's level is drawn in the community: the level text's colour and how much the level
// stones overlap, by stone step.
class CommunityViewData {
public:
    CommunityViewData() = delete;

    static quint32 getLvColor(uint step);
    static double getLvStoneGap(uint step);
};

} // namespace zel
