#pragma once

#include "app/view/kit/TimerSet.h"
#include "app/view/user/UserPage.h"
#include "korvane7/viewControl/BtnMotionBundle.h"
#include "runtime/core/Clock.h"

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
    static constexpr int MAKE_FIELDS_MS = 50;
    static constexpr int ADD_LISTENERS_MS = 60;
    static constexpr int AFTER_RETURN_MS = 50;

    UserLogin();
    ~UserLogin() override;

    QString pageName() const override { return NAME; }
    void finishClosePopup(const QString& code) override;
    void dispose() override;

    // The native fields (null before they are made and after dispose).
    const std::shared_ptr<rt::NativeTextField>& idTf() const { return m_idTf; }
    const std::shared_ptr<rt::NativeTextField>& pwTf() const { return m_pwTf; }
    bool isListening() const { return m_listening; }

private:
    void makeFields();
    void addListeners();
    void removeListeners();
    void setFieldsVisible(bool visible);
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
    // Runs `fn` later, on this page's own timer (cancelled by dispose), only while the page listens.
    void later(int ms, void (UserLogin::*fn)());

    std::shared_ptr<rt::SimpleButton> m_idPanel;
    std::shared_ptr<rt::SimpleButton> m_pwPanel;
    std::shared_ptr<rt::MovieClip> m_loginBtn;
    std::shared_ptr<rt::MovieClip> m_goJoinBtn;
    std::shared_ptr<rt::MovieClip> m_goFindIdBtn;
    std::shared_ptr<rt::MovieClip> m_goFindPwBtn;
    std::shared_ptr<rt::NativeTextField> m_idTf;
    std::shared_ptr<rt::NativeTextField> m_pwTf;
    korvane7::BtnMotionBundle m_motion;
    bool m_isFirstIdFocus = false;
    bool m_isFirstPwFocus = false;
    bool m_listening = false;
    bool m_disposed = false;
    TimerSet m_timers;
};

} // namespace zel
