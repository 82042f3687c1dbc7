#pragma once

#include <QString>

namespace zel {

// The like count a post shows after the member's heart on it changes, counted on the spot from the
// count that came with the post (no answer is waited for). That count already holds the member's
// own like when the post came liked.
class LikeCountRules {
public:
    // `loaded` as the service sent it (anything not a number is 0), whether the post came liked, and
    // whether the heart is on now.
    static int shown(const QString& loaded, bool cameLiked, bool likedNow);
};

} // namespace zel
