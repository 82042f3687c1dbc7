/*
 * The password variant of the text-message search; passing true makes FindMobilePage look for a
 * password.
 */
#pragma once

#include "app/view/user/FindMobilePage.h"

namespace zel {

class FindPwMobile : public FindMobilePage {
public:
    static inline const QString NAME = QStringLiteral("FindPwMobile");
    static constexpr double MOVE_Y = 821;
    FindPwMobile() : FindMobilePage(NAME, true) {}
};

} // namespace zel
