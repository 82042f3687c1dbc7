#pragma once

#include "app/consts/MyPagePopupCode.h"
#include "app/view/kit/ShellSlot.h"
#include "app/view/mypage/MyPageFieldPage.h"

#include <optional>

namespace rt {
class Event;
class KeyboardEvent;
}

namespace zel {

class CommonPopup;

// The withdrawal page: the member's own id and password in native fields. Confirm (or Enter in the
// password field) takes only the member's own id, exactly as it is, has the service confirm the
// password and then asks once more on a two-button popup; only a yes reports the withdrawal to the
// screen, which sends it. An institution's member is told to ask the institution.
class MemberOut : public MyPageFieldPage {
public:
    static inline const QString NAME = QStringLiteral("MemberOut");
    static constexpr int ASK_MASTER_MS = 1200;
    static inline const QString FIELD_FONT = QStringLiteral("SF_UI_Display_Semibold");
    static constexpr double FIELD_Y[2] = {585, 687};

    struct Refusal {
        QString code;
        QString message; // a PopupMsg code
    };
    // What a confirm refuses before anything is sent, in order: an institution's member, an empty id,
    // an empty password, an id other than the member's own (letter case counts).
    static std::optional<Refusal> check(bool isVaskMember, const QString& id, const QString& password, const QString& ownId);

    MemberOut();
    ~MemberOut() override;

    void finishClosePopup(const QString& code) override;
    void dispose() override;

    std::shared_ptr<rt::NativeTextField> field(int i) const { return fields().value(i); }
    std::shared_ptr<CommonPopup> confirmPopup() const;

protected:
    void wire(ListenerSet& listeners) override;

private:
    void makeFields();
    void onFocus(rt::Event& event);
    void onKeyUp(rt::KeyboardEvent& event);
    void onButton(rt::Event& event);
    void confirm();
    void askWithdrawal();
    void onConfirmCancel();

    QList<std::shared_ptr<rt::DisplayObject>> m_buttons;
    QList<std::shared_ptr<rt::DisplayObject>> m_panels;
    ShellSlot m_confirm{QStringLiteral("withdrawal confirmation"), this};
};

} // namespace zel
