/*
 * Sets FindEmailPage to the id search, which has no id field.
 */
#pragma once

#include "app/view/user/FindEmailPage.h"

namespace zel {

class FindIdEmail : public FindEmailPage {
public:
    static inline const QString NAME = QStringLiteral("FindIdEmail");
    FindIdEmail() : FindEmailPage(NAME, false) {}
};

} // namespace zel
