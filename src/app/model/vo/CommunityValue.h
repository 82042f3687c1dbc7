#pragma once

#include "app/model/vo/CommuListData.h"

namespace zel {

// The community's shared selection for the whole run: the post whose menu or view is open, the
// comment whose menu is open, whether the next write page writes a comment, and whether the list
// shown is the board. Each new selection overwrites its field; nothing resets them.
class CommunityValue {
public:
    static CommunityValue& gi();
    // Tests start from a clean selection.
    static void resetForTests();

    CommuListData rowData;
    CommuListData commentData;
    bool isWriteOfComment = false;
    bool isMainBoard = true;
};

} // namespace zel
