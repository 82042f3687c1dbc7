#pragma once

#include "app/view/kit/NativeFieldSet.h"
#include "app/view/user/UserPage.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

#include <QList>
#include <memory>

namespace rt {
class Event;
class KeyboardEvent;
class MovieClip;
class NativeTextField;
class SimpleButton;
} // namespace rt

namespace zel {

// The login page: the id and password native fields, the login button and the ways to sign-up and
// to the recovery of a lost id or password (the desktop form opens the web site's pages for those).
// Empty or untouched fields are refused here with a popup; otherwise the id and password go up as
// a login request. While an event or popup is out the fields are hidden and the page deaf, until
// the screen hands the popup's code back (finishClosePopup).
class UserLogin : public UserPage {
public:
    static inline const QString NAME = QStringLiteral("UserLogin");
    static inline const QString RESET_ID_FIELD = QStringLiteral("10");
    static inline const QString RESET_PW_FIELD = QStringLiteral("11");

    UserLogin();
    ~UserLogin() override;

    QString pageName() const override { return NAME; }
    void finishClosePopup(const QString& code) override;
    void dispose() override;

    // The native fields (null before they are made and after dispose).
    std::shared_ptr<rt::NativeTextField> idTf() const { return m_fields.at(0); }
    std::shared_ptr<rt::NativeTextField> pwTf() const { return m_fields.at(1); }
    bool isListening() const { return m_fields.isListening(); }

private:
    void makeFields();
    void wire(ListenerSet& listeners);
    // Drops the listeners, hides the fields, then sends the event up.
    void sendUp(rt::Event& event);
    void popup(const QString& code, const QString& popupCode);

    void onIdFocus();
    void onPwFocus();
    void onIdKeyUp(rt::KeyboardEvent& event);
    void onPwKeyUp(rt::KeyboardEvent& event);
    void onIdPanel();
    void onPwPanel();
    void onLoginBtn();
    void onFindIdBtn();
    void onFindPwBtn();
    void onJoinBtn();
    void goLogin();
    // Runs `fn` a moment after Enter, only while the page listens then.
    void afterReturn(void (UserLogin::*fn)());

    std::shared_ptr<rt::SimpleButton> m_idPanel;
    std::shared_ptr<rt::SimpleButton> m_pwPanel;
    std::shared_ptr<rt::MovieClip> m_loginBtn;
    std::shared_ptr<rt::MovieClip> m_goJoinBtn;
    std::shared_ptr<rt::MovieClip> m_goFindIdBtn;
    std::shared_ptr<rt::MovieClip> m_goFindPwBtn;
    korvane7::BtnMotionBundle m_motion;
    bool m_isFirstIdFocus = false;
    bool m_isFirstPwFocus = false;
    NativeFieldSet m_fields;
};

} // namespace zel
