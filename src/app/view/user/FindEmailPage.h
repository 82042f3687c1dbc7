#pragma once

#include "app/view/kit/NativeFieldSet.h"
#include "app/view/user/UserPage.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

#include <any>
#include <memory>

namespace rt {
class NativeTextField;
}

namespace zel {

// A search by e-mail: the lost id from the address (FindIdEmail), or the password of an id and its
// address (FindPwEmail), whose mail the service then sends. Each field starts with its prompt, which
// its first focus clears; the password search sends what the fields hold, prompts included. While an
// event or popup is out the fields are hidden and the page deaf (finishClosePopup restores them).
class FindEmailPage : public UserPage {
public:
    QString pageName() const override { return m_name; }
    void finishClosePopup(const QString& code) override;
    void dispose() override;

    bool isListening() const { return m_fields.isListening(); }
    const std::shared_ptr<rt::NativeTextField>& idTf() const { return m_idTf; }
    const std::shared_ptr<rt::NativeTextField>& emailTf() const { return m_emailTf; }

protected:
    FindEmailPage(const QString& name, bool findsPassword);

private:
    void makeFields();
    void wire(ListenerSet& listeners);
    void sendUp(const QString& eventName, std::any payload = {});
    void onFocus(rt::Event& event);
    void onButton(rt::Event& event);
    void confirm();

    QString m_name;
    bool m_findsPassword;
    std::shared_ptr<rt::NativeTextField> m_idTf;
    std::shared_ptr<rt::NativeTextField> m_emailTf;
    std::shared_ptr<rt::DisplayObject> m_idPanel;
    std::shared_ptr<rt::DisplayObject> m_emailPanel;
    std::shared_ptr<rt::DisplayObject> m_confirmBtn;
    QList<std::shared_ptr<rt::DisplayObject>> m_buttons;
    korvane7::BtnMotionBundle m_motion;
    bool m_isFirstIdFocus = false;
    bool m_isFirstEmailFocus = false;
    NativeFieldSet m_fields;
};

} // namespace zel
