/*
 * Sets FindMobilePage to the id search; MOVE_Y is where its moveMc slides to.
 */
#pragma once

#include "app/view/user/FindMobilePage.h"

namespace zel {

class FindIdMobile : public FindMobilePage {
public:
    static inline const QString NAME = QStringLiteral("FindIdMobile");
    static constexpr double MOVE_Y = 708;
    FindIdMobile() : FindMobilePage(NAME, false) {}
};

} // namespace zel
