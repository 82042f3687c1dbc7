#pragma once

#include <memory>

namespace rt {
class MovieClip;
}

namespace zel {

// The numbered avatar on show in the profile page and the avatar chooser: 1 to 27 can be browsed
// round, numbers above 100 are special ones that cannot; a number past the clip's frames shows as 1.
// Showing a number makes it the member's at once (ZelCtrl::avatarType).
class AvatarBrowser {
public:
    static constexpr unsigned CHA_LENGTH = 27;
    static constexpr unsigned SPECIAL_FROM = 100;

    explicit AvatarBrowser(std::shared_ptr<rt::MovieClip> clip) : m_clip(std::move(clip)) {}

    void show(unsigned number);
    void previous() { show(m_number <= 1 ? CHA_LENGTH : m_number - 1); }
    void next() { show(m_number >= CHA_LENGTH ? 1 : m_number + 1); }
    unsigned number() const { return m_number; }
    bool isSpecial() const { return m_number > SPECIAL_FROM; }

private:
    std::shared_ptr<rt::MovieClip> m_clip;
    unsigned m_number = 1;
};

} // namespace zel
