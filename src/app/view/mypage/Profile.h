#pragma once

#include "app/view/mypage/AvatarPage.h"

namespace zel {

// The profile page: the confirm button comes only once another avatar is on show and goes when it
// is set.
class Profile : public AvatarPage {
public:
    static inline const QString NAME = QStringLiteral("Profile");
    Profile();
    // The nickname and e-mail shown again (after an accepted nickname change).
    void refresh() { showTexts(); }

protected:
    void onButtonNamed(const QString& name) override;
};

} // namespace zel
