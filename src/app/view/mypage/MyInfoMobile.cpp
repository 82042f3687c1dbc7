/*
 * Adds touch scrolling, a back button and the withdrawal to the shared form. Two overridden hooks
 * tie them in: takesClicks() holds the form's buttons back after a drag or while the question is
 * open, and onPasswordFocus() scrolls to the end. A withdrawal passes the local rules, then the
 * password check, then the question, and only the question's OK reports SIGN_OUT, which MyPage
 * turns into a request.
 */
#include "app/view/mypage/MyInfoMobile.h"

#include "app/consts/MypageView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/common/CommonPopup.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

MyInfoMobile::MyInfoMobile() : MyInfoForm(QStringLiteral("MyInfoMobile")) {
    sectionName = NAME;
    // The phone numbers' parts: 3, 4 and 4 characters.
    for (const char* name : {"mobile1", "pMobile1"}) field(QLatin1String(name))->setMaxChars(3);
    for (const char* name : {"mobile2", "mobile3", "pMobile2", "pMobile3"}) field(QLatin1String(name))->setMaxChars(4);
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_memOutBtn = part(QStringLiteral("myInfoMc.memOutBtn"));
    m_prevBtn->addEventListener(rt::MouseEvent::CLICK, this, &MyInfoMobile::onPrev);
    m_memOutBtn->addEventListener(rt::MouseEvent::CLICK, this, &MyInfoMobile::onWithdraw);
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    const SettingTouchScroll::Viewport phone{0, 128, 750, 1206};
    const SettingTouchScroll::Viewport desktop{0, 55, 1280, 905};
    SettingTouchScroll::setDefault(*m_scroller, content(), *this, phone, desktop);
}

MyInfoMobile::~MyInfoMobile() = default;

// A press that ends a drag of the form is no tap; nothing answers while the withdrawal is asked.
bool MyInfoMobile::takesClicks() const { return !m_confirm.isOpen() && (!m_scroller || SettingTouchScroll::isTap(*m_scroller)); }

// The password section is at the form's end: it comes into view at once.
void MyInfoMobile::onPasswordFocus() {
    // There is no scroller after dispose() has released it.
    if (!m_scroller) return;
    m_scroller->setPercentY(100);
    m_scroller->_kell_goMover();
}

void MyInfoMobile::onPrev() {
    // Only the open question blocks the way back. The drag test of takesClicks() is not needed, as
    // this button lies outside the scrolled clip myInfoMc.
    if (isDisposed() || m_confirm.isOpen()) return;
    report(MypageView::EVENT_GO_PREV);
}

void MyInfoMobile::onWithdraw() {
    if (isDisposed() || !takesClicks()) return;
    if (const auto refusal = MyInfoRules::checkWithdrawal(ZelCtrl::gi().isVaskMember, textOf(QStringLiteral("pwTf")))) {
        popup(refusal->code, refusal->message);
        return;
    }
    checkPassword([](MyInfoForm& form, const QString& code, const QString& message) {
        // The cast relies on checkPassword() handing back the form it was called on, which is a
        // MyInfoMobile here.
        auto& self = static_cast<MyInfoMobile&>(form);
        if (code == QLatin1String("1")) self.askWithdrawal();
        else self.popupText(QString(), message);
    });
}
// Nothing can undo a withdrawal: the member says so once more before it is sent.
void MyInfoMobile::askWithdrawal() {
    if (isDisposed()) return;
    // OK is the one path to SIGN_OUT; cancel has an empty action, so nothing is reported. The OK
    // action captures `this`, which is why dispose() closes the question.
    m_confirm.show(makeWithdrawalQuestion(), this,
                   {{CommonPopup::EVENT_POPUP_OK, [this] { report(MypageView::SIGN_OUT); }}, {CommonPopup::EVENT_POPUP_CANCEL, {}}});
}

std::shared_ptr<CommonPopup> MyInfoMobile::makeWithdrawalQuestion() {
    auto popup = std::make_shared<CommonPopup>(ASK_WITHDRAWAL, true);
    popup->setDestructive();
    popup->setName(QStringLiteral("withdrawalPopup"));
    return popup;
}

std::shared_ptr<CommonPopup> MyInfoMobile::confirmPopup() const { return m_confirm.viewAs<CommonPopup>(); }

void MyInfoMobile::dispose() {
    if (isDisposed()) return;
    // The question goes first because its action points at this form. The scroller is released
    // before the base class lets go of the content clip it was set up with.
    m_confirm.close();
    m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &MyInfoMobile::onPrev);
    m_memOutBtn->removeEventListener(rt::MouseEvent::CLICK, this, &MyInfoMobile::onWithdraw);
    m_scroller.reset();
    MyInfoForm::dispose();
}

} // namespace zel
