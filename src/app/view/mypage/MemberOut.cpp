/*
 * Leads a member through a withdrawal: the id and password are checked here, UserProxy confirms
 * the password, and a last question must be answered with OK before SIGN_OUT is reported. While
 * the password is confirmed and the question stands, the page does not listen. finishClosePopup()
 * picks the way on by the popup's code, either to the login or back to the fields.
 */
#include "app/view/mypage/MemberOut.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/MypageView.h"
#include "app/consts/PopupMsg.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/mypage/MyInfoMobile.h"
#include "app/model/UserProxy.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/services/NativeTextField.h"

namespace zel {

MemberOut::MemberOut() : MyPageFieldPage(NAME, NAME) {
    // Same order as the fields, id first and password second, because onButton() uses a panel's
    // index to find its field.
    for (const char* name : {"idPanel", "pwPanel"}) m_panels.append(part(QLatin1String(name)));
    for (const char* name : {"mentIdTf", "mentPwTf"}) {
        auto ment = part(QLatin1String(name));
        if (auto interactive = std::dynamic_pointer_cast<rt::InteractiveObject>(ment)) interactive->setMouseEnabled(false);
        addHint(ment);
    }
    m_buttons = {part(QStringLiteral("prevBtn")), part(QStringLiteral("cancelBtn")), part(QStringLiteral("confirmBtn"))};
    // The panels join the buttons so that wire() gives them the same click handler.
    m_buttons += m_panels;
    m_motion.addBtns({part(QStringLiteral("cancelBtn")), part(QStringLiteral("confirmBtn"))});
    startFields([this] { makeFields(); });
    // An institution's member is told at once on a confirm, or after a moment.
    if (ZelCtrl::gi().isVaskMember)
        later(ASK_MASTER_MS, [this] {
            if (isListening()) popup(NAME, PopupMsg::ASK_MASTER);
        });
}

MemberOut::~MemberOut() = default;

// The first refusal found wins: with both fields empty only the id is asked for, and an id that is
// not the member's own is told only once a password is there too. The password itself is not
// judged here.
std::optional<MemberOut::Refusal> MemberOut::check(bool isVaskMember, const QString& id, const QString& password, const QString& ownId) {
    if (isVaskMember) return Refusal{NAME, PopupMsg::ASK_MASTER};
    if (id.isEmpty()) return Refusal{MyPagePopupCode::OUT_FOCUS_ID_FIELD, PopupMsg::PLZ_INPUT_ID};
    if (password.isEmpty()) return Refusal{MyPagePopupCode::OUT_FOCUS_PW_FIELD, PopupMsg::PLZ_INPUT_PW};
    if (id != ownId) return Refusal{MyPagePopupCode::OUT_FOCUS_ID_FIELD, PopupMsg::PLZ_INPUT_YOUR_ID};
    return std::nullopt;
}

void MemberOut::makeFields() {
    if (!fields().isEmpty()) return;
    // If the id field cannot be made, the password field is not tried either; it would land at
    // index 0 and be read as the id.
    if (!makeField(FIELD_FONT, QRectF(47, FIELD_Y[0], 610, 40), false)) return;
    makeField(FIELD_FONT, QRectF(47, FIELD_Y[1], 610, 40), true);
}

void MemberOut::wire(ListenerSet& listeners) {
    for (const auto& tf : fields()) {
        listeners.on(tf, rt::FocusEvent::FOCUS_IN, this, &MemberOut::onFocus);
        listeners.on(tf, rt::KeyboardEvent::KEY_UP, this, &MemberOut::onKeyUp);
    }
    for (const auto& button : m_buttons) listeners.on(button, rt::MouseEvent::CLICK, this, &MemberOut::onButton);
}

void MemberOut::onFocus(rt::Event& event) {
    hideHintOf(event.currentTarget());
}

void MemberOut::onKeyUp(rt::KeyboardEvent& event) {
    if (event.keyCode != rt::KeyCode::ENTER) return;
    const int i = fieldIndex(event.currentTarget());
    // Enter in the id field moves on to the password. Enter in the password field confirms after
    // AFTER_RETURN_MS, and only if the page still listens by then, since a press on the confirm
    // button may have come first.
    if (i == 0) field(1)->assignFocus();
    else if (i == 1)
        later(AFTER_RETURN_MS, [this] {
            if (isListening()) confirm();
        });
}

void MemberOut::onButton(rt::Event& event) {
    if (isDisposed() || !isListening()) return;
    // Looked through before the buttons, because the panels are in m_buttons too and would
    // otherwise fall to the last branch below and leave the page.
    for (int i = 0; i < m_panels.size(); ++i)
        if (m_panels.at(i).get() == event.currentTarget()) {
            if (field(i)) field(i)->assignFocus();
            return;
        }
    QString name;
    for (const auto& button : m_buttons)
        if (button.get() == event.currentTarget()) name = button->name();
    // Of the names left, prevBtn and cancelBtn both go back.
    if (name == QLatin1String("confirmBtn")) confirm();
    else if (!name.isEmpty()) goBack();
}

void MemberOut::confirm() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // A field that was not made reads as empty, so check() refuses it like one left blank.
    const QString id = field(0) ? field(0)->text() : QString();
    const QString password = field(1) ? field(1)->text() : QString();
    if (const auto refusal = check(ctrl.isVaskMember, id, password, ctrl.memId)) {
        popup(refusal->code, refusal->message);
        return;
    }
    // Nothing is sent to the withdrawal before the password is confirmed; the page waits deaf.
    listen(false);
    // Only "1" leads on to the question; "0" and "3" have their own messages, and any other code
    // shows the message that came with it.
    UserProxy::confirmPassword(*this, password, [](MemberOut& self, const QString& code, const QString& message) {
        if (code == QLatin1String("1")) self.askWithdrawal();
        else if (code == QLatin1String("0")) self.popup(MyPagePopupCode::OUT_FAIL, PopupMsg::LOGIN_FAIL_ID);
        else if (code == QLatin1String("3")) self.popup(MyPagePopupCode::OUT_FAIL, PopupMsg::LOGIN_FAIL_PW);
        else self.popupText(MyPagePopupCode::OUT_FAIL, message);
    });
}

// Nothing can undo a withdrawal: the member says so once more before it is sent.
void MemberOut::askWithdrawal() {
    // The page is still deaf from confirm(), so only the fields are left to hide;
    // onConfirmCancel() undoes both.
    setFieldsVisible(false);
    m_confirm.show(MyInfoMobile::makeWithdrawalQuestion(), this,
                   {{CommonPopup::EVENT_POPUP_OK, [this] { report(MypageView::SIGN_OUT); }},
                    {CommonPopup::EVENT_POPUP_CANCEL, [this] { onConfirmCancel(); }}});
}

void MemberOut::onConfirmCancel() {
    listen(true);
    setFieldsVisible(true);
}

void MemberOut::finishClosePopup(const QString& code) {
    if (isDisposed()) return;
    // The one code that does not bring the page back to life, as the member leaves for the login.
    if (code == MyPagePopupCode::OUT_FINISH) {
        report(MypageView::EVENT_GO_LOGIN);
        return;
    }
    // Any other code gives the fields back, and the focus comes last, when its field is visible
    // again.
    listen(true);
    setFieldsVisible(true);
    if (code == MyPagePopupCode::OUT_FOCUS_ID_FIELD && field(0)) field(0)->assignFocus();
    else if (code == MyPagePopupCode::OUT_FOCUS_PW_FIELD && field(1)) field(1)->assignFocus();
}

void MemberOut::dispose() {
    if (isDisposed()) return;
    // The question's callbacks hold a bare pointer to this page, so it is closed before the page
    // is taken down.
    m_confirm.close();
    listen(false);
    m_buttons.clear();
    m_panels.clear();
    MyPageFieldPage::dispose();
}

std::shared_ptr<CommonPopup> MemberOut::confirmPopup() const { return m_confirm.viewAs<CommonPopup>(); }

} // namespace zel
