#pragma once

#include "app/consts/MyPagePopupCode.h"
#include "app/view/mypage/MyPageFieldPage.h"

namespace rt {
class Event;
class KeyboardEvent;
}

namespace zel {

// The password page: the current password, the new one and the new one again, in native password
// fields. Confirm (or Enter in the last field) checks them by the my-info form's rules, has the
// service confirm the current password and reports the new one to the screen, which sends the
// change. An institution's member gets no fields, only the word to ask the institution.
class PwChange : public MyPageFieldPage {
public:
    static inline const QString NAME = QStringLiteral("PwChange");
    static constexpr int ASK_MASTER_MS = 1200;
    static inline const QString FIELD_FONT = QStringLiteral("Noto Sans CJK KR Medium");
    static constexpr double FIELD_Y[3] = {319, 422, 524};

    PwChange();
    ~PwChange() override;

    // The page's code for a code of the my-info form's password rules.
    static QString pageCode(const QString& formCode);

    void finishClosePopup(const QString& code) override;
    void dispose() override;

    std::shared_ptr<rt::NativeTextField> field(int i) const { return fields().value(i); }

protected:
    void wire(ListenerSet& listeners) override;

private:
    void makeFields();
    void onFocus(rt::Event& event);
    void onKeyUp(rt::KeyboardEvent& event);
    void onButton(rt::Event& event);
    void confirm();

    QList<std::shared_ptr<rt::DisplayObject>> m_buttons;
    QList<std::shared_ptr<rt::DisplayObject>> m_panels;
};

} // namespace zel
