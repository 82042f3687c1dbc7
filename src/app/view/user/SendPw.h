#pragma once

#include "app/view/user/FindResultPage.h"

namespace zel {

// The new password went out, by mail or (after a search by text message) as a text message; the
// buttons start listening 60 ms after the page is shown.
class SendPw : public FindResultPage {
public:
    static inline const QString NAME = QStringLiteral("SendPw");
    static constexpr int START_MS = 60;
    explicit SendPw(bool byPhone);
    QString pageName() const override { return NAME; }
};

} // namespace zel
