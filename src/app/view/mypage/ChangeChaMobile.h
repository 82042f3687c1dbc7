#pragma once

#include "app/view/mypage/AvatarPage.h"

namespace zel {

// The avatar chooser: confirm sets the avatar and goes back at once, without waiting for the reply.
class ChangeChaMobile : public AvatarPage {
public:
    static inline const QString NAME = QStringLiteral("ChangeChaMobile");
    ChangeChaMobile();

protected:
    void onButtonNamed(const QString& name) override;
};

} // namespace zel
