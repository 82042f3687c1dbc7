#pragma once

#include "app/model/module/MyInfoRules.h"
#include "app/view/vComponent/SymbolView.h"

#include <QHash>
#include <any>
#include <functional>
#include <QString>
#include <memory>

namespace rt {
class Event;
class MouseEvent;
class SimpleButton;
class TextField;
class TouchScroller;
}

namespace zel {

class CommonPopup;

// The member's own data on the phone, one scrolling form: name, nickname, birth date and sex; the
// own number with a code by text message; a parent's number; the password change and the
// withdrawal. Its rules are MyInfoRules; it asks the service itself for the code, the nickname
// check, the save and the current-password check, and reports the password change and the
// withdrawal to the screen. Every message is a popup request [code, text] to the screen.
// A withdrawal, once the password is confirmed, is asked once more on a two-button popup.
class MyInfoMobile : public SymbolView {
public:
    static inline const QString NAME = MyInfoRules::NAME;
    static inline const QString ASK_WITHDRAWAL = QStringLiteral("정말 탈퇴하시겠어요?^탈퇴하면 학습 기록과 코인을^되돌릴 수 없습니다.");
    static constexpr quint32 LOCKED_NAME_COLOR = 0xBABABA;

    MyInfoMobile();
    ~MyInfoMobile() override;

    // Fills every field from ZelCtrl and resets the sex, the number's verification and the code.
    void bindData();
    void dispose() override;

    uint sex() const { return m_sex; }
    const MyInfoRules::Verification& verification() const { return m_verification; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }
    const std::shared_ptr<CommonPopup>& confirmPopup() const { return m_confirm; }

private:
    std::shared_ptr<rt::TextField> field(const QString& name) const;
    QString textOf(const QString& name) const;
    MyInfoRules::Form form() const;
    void onClick(rt::MouseEvent& event);
    void onPasswordFocus();
    void chooseSex(uint sex);
    void requestCode();
    void confirmCode();
    void save();
    void sendSave();
    void changePassword();
    void withdraw();
    void checkPassword(std::function<void(MyInfoMobile&, const QString& code, const QString& message)> then);
    void askWithdrawal();
    void closeConfirm(bool ok);
    void onConfirmOk();
    void onConfirmCancel();
    void popup(const QString& code, const QString& message);
    void popupText(const QString& code, const QString& text);
    void report(const QString& eventName, std::any data = {});

    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<rt::SimpleButton> m_sex1Btn;
    std::shared_ptr<rt::SimpleButton> m_sex2Btn;
    rt::DisplayObjectPtr m_sex1Up;
    rt::DisplayObjectPtr m_sex2Up;
    QHash<QString, std::shared_ptr<rt::TextField>> m_fields;
    QList<std::shared_ptr<rt::DisplayObject>> m_buttons;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    std::shared_ptr<CommonPopup> m_confirm;
    uint m_sex = 0;
    MyInfoRules::Verification m_verification;
    QString m_certNumber;
    bool m_hasCertNumber = false;
};

} // namespace zel
