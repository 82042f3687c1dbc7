#pragma once

#include "app/view/user/UserPage.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

namespace zel {

// The last sign-up page: the account exists; both buttons lead to a new login page. It opens the
// service's popup asking the member to complete the profile in my page as soon as it is built.
// Not on the page stack, so the back key cannot lead into the form again.
class UserJoinFinish : public UserPage {
public:
    static inline const QString NAME = QStringLiteral("UserJoinFinish");

    UserJoinFinish();

    QString pageName() const override { return NAME; }
    void dispose() override;

private:
    void onButton();
    void listen(bool on);

    std::shared_ptr<rt::DisplayObject> m_confirmBtn;
    std::shared_ptr<rt::DisplayObject> m_goLoginBtn;
    korvane7::BtnMotionBundle m_motion;
    bool m_listening = false;
};

} // namespace zel
