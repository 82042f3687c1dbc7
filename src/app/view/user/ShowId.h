#pragma once

#include "app/view/user/FindResultPage.h"

namespace zel {

// The id the search found, as the service gave it; back to the login, on to the password search or
// to the sign-up.
class ShowId : public FindResultPage {
public:
    static inline const QString NAME = QStringLiteral("ShowId");
    explicit ShowId(const QString& id);
    QString pageName() const override { return NAME; }
};

} // namespace zel
