#pragma once

#include "app/view/kit/ShellSlot.h"
#include "app/view/mypage/MyInfoForm.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class MouseEvent;
class TouchScroller;
}

namespace zel {

class CommonPopup;

// The member's own data on the phone: the my-info form (MyInfoForm) under a touch scroller, with a
// back button and the withdrawal. The phone numbers' parts take 3, 4 and 4 characters. A withdrawal,
// once the password is confirmed, is asked once more on a two-button popup before it is reported.
class MyInfoMobile : public MyInfoForm {
public:
    static inline const QString NAME = MyInfoRules::NAME;
    static inline const QString ASK_WITHDRAWAL = QStringLiteral("정말 탈퇴하시겠어요?^탈퇴하면 학습 기록과 코인을^되돌릴 수 없습니다.");

    // The two-button question a withdrawal asks once the password is confirmed (here and on the
    // withdrawal page).
    static std::shared_ptr<CommonPopup> makeWithdrawalQuestion();

    MyInfoMobile();
    ~MyInfoMobile() override;

    void dispose() override;

    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }
    std::shared_ptr<CommonPopup> confirmPopup() const;

protected:
    bool takesClicks() const override;
    void onPasswordFocus() override;

private:
    void onPrev();
    void onWithdraw();
    void askWithdrawal();

    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<rt::DisplayObject> m_memOutBtn;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    ShellSlot m_confirm{QStringLiteral("withdrawal confirmation"), this};
};

} // namespace zel
