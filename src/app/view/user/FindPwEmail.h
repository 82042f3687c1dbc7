/*
 * The e-mail search as its own named page; FindEmailPage does the work.
 */
#pragma once

#include "app/view/user/FindEmailPage.h"

namespace zel {

class FindPwEmail : public FindEmailPage {
public:
    static inline const QString NAME = QStringLiteral("FindPwEmail");
    FindPwEmail() : FindEmailPage(NAME, true) {}
};

} // namespace zel
