#pragma once

#include "app/view/user/UserPage.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

#include <memory>

namespace rt {
class MouseEvent;
class MovieClip;
}

namespace zel {

class AgreementContainer;

// The first sign-up page: the terms in a scrolling window and two agreements, both of which must be
// ticked before the sign-up form opens. One click listener on the whole page acts on its five
// buttons; it is off while a popup of the page is open and once an event has gone up.
class UserJoinAgreement : public UserPage {
public:
    static inline const QString NAME = QStringLiteral("UserJoinAgreement");
    static constexpr double WINDOW_X = 80;
    static constexpr double WINDOW_Y = 188;

    UserJoinAgreement();
    ~UserJoinAgreement() override;

    QString pageName() const override { return NAME; }
    void finishClosePopup(const QString& code) override;
    void dispose() override;

    bool isAgreement1() const { return m_isAgreement1; }
    bool isAgreement2() const { return m_isAgreement2; }
    const std::shared_ptr<AgreementContainer>& agreement() const { return m_agreement; }

private:
    void onClick(rt::MouseEvent& event);
    void listen(bool on);
    void sendUp(const QString& eventName, const QStringList& payload = {});

    std::shared_ptr<rt::DisplayObject> m_agree1Btn;
    std::shared_ptr<rt::DisplayObject> m_agree2Btn;
    std::shared_ptr<rt::DisplayObject> m_confirmBtn;
    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<rt::DisplayObject> m_goLoginBtn;
    std::shared_ptr<rt::MovieClip> m_check1;
    std::shared_ptr<rt::MovieClip> m_check2;
    std::shared_ptr<AgreementContainer> m_agreement;
    korvane7::BtnMotionBundle m_motion;
    bool m_isAgreement1 = false;
    bool m_isAgreement2 = false;
    bool m_listening = false;
};

} // namespace zel
