#pragma once

#include "app/model/module/MyInfoRules.h"
#include "app/view/kit/SymbolView.h"

#include <QHash>
#include <QList>
#include <QString>
#include <any>
#include <functional>
#include <memory>

namespace rt {
class MouseEvent;
class SimpleButton;
class TextField;
}

namespace zel {

// The member's own data as one form, in both forms of my page: name, nickname, birth date and sex;
// the own number with a code by text message; a parent's number; the password change. The fields and
// buttons lie in the drawn content clip `myInfoMc`. Its rules are MyInfoRules; it asks the service
// itself for the code, the nickname check, the save and the current-password check, and reports the
// confirmed password change (MypageView::CHANGE_PW) to the screen. Every message is a popup request
// [code, text] to the screen. A form adds its own buttons and scrolling (and, on the phone, the
// withdrawal) in a subclass.
class MyInfoForm : public SymbolView {
public:
    static constexpr quint32 LOCKED_NAME_COLOR = 0xBABABA;

    ~MyInfoForm() override;

    // Fills every field from ZelCtrl and resets the sex, the number's verification and the code.
    void bindData();
    void dispose() override;

    uint sex() const { return m_sex; }
    const MyInfoRules::Verification& verification() const { return m_verification; }

protected:
    explicit MyInfoForm(const QString& symbol);

    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    std::shared_ptr<rt::TextField> field(const QString& name) const;
    QString textOf(const QString& name) const;
    // Whether a click on a button of the form counts now (the phone refuses the end of a drag).
    virtual bool takesClicks() const { return true; }
    // A password field took the focus.
    virtual void onPasswordFocus() {}
    // Checks the typed current password with the service; `then` gets the reply's code and message.
    void checkPassword(std::function<void(MyInfoForm&, const QString& code, const QString& message)> then);
    // A popup of a PopupMsg code, or of a text as it stands.
    void popup(const QString& code, const QString& message);
    void popupText(const QString& code, const QString& text);
    void report(const QString& eventName, std::any data = {});

private:
    MyInfoRules::Form form() const;
    void onClick(rt::MouseEvent& event);
    void onFocus();
    void chooseSex(uint sex);
    void requestCode();
    void confirmCode();
    void save();
    void sendSave();
    void changePassword();

    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    std::shared_ptr<rt::SimpleButton> m_sex1Btn;
    std::shared_ptr<rt::SimpleButton> m_sex2Btn;
    rt::DisplayObjectPtr m_sex1Up;
    rt::DisplayObjectPtr m_sex2Up;
    QHash<QString, std::shared_ptr<rt::TextField>> m_fields;
    QList<std::shared_ptr<rt::DisplayObject>> m_buttons;
    uint m_sex = 0;
    MyInfoRules::Verification m_verification;
    QString m_certNumber;
    bool m_hasCertNumber = false;
};

} // namespace zel
