#pragma once

#include "app/view/kit/AppMediator.h"

#include <memory>

namespace zel {

class User;

// The account screen's mediator: builds the view, hands it to the shell and routes the screen's
// notifications (login page, terms page, found id, password sent, sign-up done, the refusals, the
// back key and the teardown) to it.
class UserMediator : public AppMediator {
public:
    static inline const QString NAME = QStringLiteral("UserMediator");

    UserMediator();

    const std::shared_ptr<User>& view() const { return m_view; }

private:
    std::shared_ptr<User> m_view;
};

} // namespace zel
