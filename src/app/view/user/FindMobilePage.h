#pragma once

#include "app/view/kit/NativeFieldSet.h"
#include "app/view/user/UserPage.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

#include <any>
#include <memory>

namespace korvane7 {
class JsonReader;
class Slider;
}
namespace rt {
class NativeTextField;
}

namespace zel {

class SmsTimer;

// A search by text message: the phone number, a code asked for by text message and typed while a
// three-minute countdown runs, then the lost id (FindIdMobile) or the password of an id
// (FindPwMobile). The first code request slides the buttons down and fades the code row in, and only
// then builds the code field, starts the countdown and asks for the code. The service judges the
// code; the page only checks the number, that a code was asked for and that time is left.
class FindMobilePage : public UserPage {
public:
    QString pageName() const override { return m_name; }
    void finishClosePopup(const QString& code) override;
    void dispose() override;

    bool isListening() const { return m_fields.isListening(); }
    const std::shared_ptr<rt::NativeTextField>& idTf() const { return m_idTf; }
    const std::shared_ptr<rt::NativeTextField>& mobileTf() const { return m_mobileTf; }
    const std::shared_ptr<rt::NativeTextField>& mobileCertTf() const { return m_certTf; }
    const std::shared_ptr<SmsTimer>& smsTimer() const { return m_timer; }

protected:
    FindMobilePage(const QString& name, bool findsPassword);

private:
    void makeFields();
    void wire(ListenerSet& listeners);
    void sendUp(const QString& eventName, std::any payload = {});
    void popupOf(const QString& popupCode);
    bool phoneIsFine();
    void onFocus(rt::Event& event);
    void onButton(rt::Event& event);
    void requestCode();
    void onRowShown();
    void confirm();

    QString m_name;
    bool m_findsPassword;
    std::shared_ptr<rt::NativeTextField> m_idTf;
    std::shared_ptr<rt::NativeTextField> m_mobileTf;
    std::shared_ptr<rt::NativeTextField> m_certTf;
    std::shared_ptr<rt::DisplayObject> m_mobilePanel;
    std::shared_ptr<rt::DisplayObject> m_certPanel;
    std::shared_ptr<rt::DisplayObject> m_smsRequestBtn;
    std::shared_ptr<rt::DisplayObject> m_confirmBtn;
    std::shared_ptr<rt::DisplayObject> m_goLoginBtn;
    std::shared_ptr<rt::DisplayObject> m_link;
    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<rt::DisplayObject> m_goJoinBtn;
    std::shared_ptr<rt::DisplayObject> m_moveMc;
    std::shared_ptr<rt::DisplayObject> m_hideLine;
    std::shared_ptr<SmsTimer> m_timer;
    std::shared_ptr<korvane7::Slider> m_moveSlider;
    std::shared_ptr<korvane7::Slider> m_lineSlider;
    QList<std::shared_ptr<rt::DisplayObject>> m_buttons;
    korvane7::BtnMotionBundle m_motion;
    bool m_isFirstIdFocus = false;
    bool m_isFirstMobileFocus = false;
    bool m_isFirstMobileCertFocus = false;
    NativeFieldSet m_fields;
    // The code field is heard from the moment it comes, deaf page or not.
    ListenerSet m_certListener;
};

} // namespace zel
