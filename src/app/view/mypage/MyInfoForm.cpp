/*
 * Fills a form of named text fields from ZelCtrl and turns its buttons into checks, service calls
 * and events. One click handler picks the action by button name; requests, saves and password
 * changes first pass a MyInfoRules check, and a refusal becomes a popup request instead of a call.
 * These actions go on in reply callbacks, which get the form back as `self`. m_verification ties
 * the code steps to the save: the request stores the number, the confirmation sets the flag, and
 * the save hands both to its check. What the screen must know leaves as one event type through
 * report().
 */
#include "app/view/mypage/MyInfoForm.h"

#include "app/consts/MypageView.h"
#include "app/consts/PopupMsg.h"
#include "app/model/MyPageProxy.h"
#include "app/model/UserProxy.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/data/MemberTool.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {

// Each name is both the key in m_fields and the instance name looked up under myInfoMc, so a
// rename has to match the drawn clip and the literals in bindData(), form() and the actions.
const char* const FIELDS[] = {"nameTf",   "nickTf",   "birthTf1", "birthTf2",     "birthTf3", "mobile1",
                              "mobile2",  "mobile3",  "mobileCertTf", "pMobile1", "pMobile2", "pMobile3",
                              "pwTf",     "newPwTf",  "newPw2Tf"};
const char* const PASSWORDS[] = {"pwTf", "newPwTf", "newPw2Tf"};
// onClick() compares these names with the clicked button's name; a name added here without a
// branch there is listened to but does nothing.
const char* const BUTTONS[] = {"sex1Btn", "sex2Btn", "mobileCertRequestBtn", "mobileCertConfirmBtn", "myInfoOkBtn", "pwOkBtn"};

} // namespace

MyInfoForm::MyInfoForm(const QString& symbol) : SymbolView(symbol) {
    m_content = part<rt::DisplayObjectContainer>(QStringLiteral("myInfoMc"));
    for (const char* name : FIELDS) m_fields.insert(QLatin1String(name), part<rt::TextField>(QStringLiteral("myInfoMc.") + QLatin1String(name)));
    m_sex1Btn = part<rt::SimpleButton>(QStringLiteral("myInfoMc.sex1Btn"));
    m_sex2Btn = part<rt::SimpleButton>(QStringLiteral("myInfoMc.sex2Btn"));
    // The drawn resting looks are kept before bindData() runs, because chooseSex() overwrites the
    // buttons' up states; read later, they could already be the pressed look.
    m_sex1Up = m_sex1Btn->upState();
    m_sex2Up = m_sex2Btn->upState();
    for (const char* name : PASSWORDS) {
        field(QLatin1String(name))->setDisplayAsPassword(true);
        field(QLatin1String(name))->addEventListener(rt::FocusEvent::FOCUS_IN, this, &MyInfoForm::onFocus);
    }
    for (const char* name : BUTTONS) m_buttons.append(part(QStringLiteral("myInfoMc.") + QLatin1String(name)));
    for (const auto& button : m_buttons) button->addEventListener(rt::MouseEvent::CLICK, this, &MyInfoForm::onClick);
    bindData();
}

MyInfoForm::~MyInfoForm() = default;

std::shared_ptr<rt::TextField> MyInfoForm::field(const QString& name) const { return m_fields.value(name); }
// Gives an empty string for a missing field, also after dispose() has emptied m_fields, where
// using the result of field() directly would dereference null.
QString MyInfoForm::textOf(const QString& name) const { return m_fields.value(name) ? m_fields.value(name)->text() : QString(); }

void MyInfoForm::bindData() {
    if (isDisposed()) return;
    const ZelCtrl& ctrl = ZelCtrl::gi();
    const QStringList mobile = korvane7::MemberTool::getMobileNumber(ctrl.mobile);
    const QStringList parent = korvane7::MemberTool::getMobileNumber(ctrl.mobileP);
    const QStringList birth = korvane7::MemberTool::getBirthNumber(ctrl.birth);
    // value() yields an empty string for a part the split did not give, so a number with two parts
    // clears its third field instead of failing. Each name must also stand in FIELDS, since the
    // loop below uses field() without a null test.
    const QString parts[][2] = {{"mobile1", mobile.value(0)}, {"mobile2", mobile.value(1)}, {"mobile3", mobile.value(2)},
                                {"pMobile1", parent.value(0)}, {"pMobile2", parent.value(1)}, {"pMobile3", parent.value(2)},
                                {"birthTf1", birth.value(0)},  {"birthTf2", birth.value(1)},  {"birthTf3", birth.value(2)},
                                {"nameTf", ctrl.memName},      {"nickTf", ctrl.nickName}};
    for (const auto& [name, value] : parts) field(name)->setText(value);
    chooseSex(ctrl.sex);
    // Replaces any verification reached since the last fill, so a refilled form starts again from
    // the stored number.
    m_verification = MyInfoRules::storedVerification(ctrl.mobile);
    // An institution's member keeps the name the institution gave.
    if (ctrl.isVaskMember) {
        rt::TextFormat grey;
        grey.color = LOCKED_NAME_COLOR;
        field(QStringLiteral("nameTf"))->setTextFormat(grey);
        field(QStringLiteral("nameTf"))->setMouseEnabled(false);
    }
}

// Takes the texts exactly as typed, at the moment of the call. The passwords, the typed code and
// the chosen sex are not part of it; the actions read those on their own.
MyInfoRules::Form MyInfoForm::form() const {
    MyInfoRules::Form f;
    f.name = textOf(QStringLiteral("nameTf"));
    f.nick = textOf(QStringLiteral("nickTf"));
    f.birth1 = textOf(QStringLiteral("birthTf1"));
    f.birth2 = textOf(QStringLiteral("birthTf2"));
    f.birth3 = textOf(QStringLiteral("birthTf3"));
    f.mobile1 = textOf(QStringLiteral("mobile1"));
    f.mobile2 = textOf(QStringLiteral("mobile2"));
    f.mobile3 = textOf(QStringLiteral("mobile3"));
    f.pMobile1 = textOf(QStringLiteral("pMobile1"));
    f.pMobile2 = textOf(QStringLiteral("pMobile2"));
    f.pMobile3 = textOf(QStringLiteral("pMobile3"));
    return f;
}

void MyInfoForm::onClick(rt::MouseEvent& event) {
    if (isDisposed() || !takesClicks()) return;
    // Stays empty when no button matches the event's current target, and then no branch below
    // runs.
    QString name;
    for (const auto& button : m_buttons)
        if (button.get() == event.currentTarget()) name = button->name();
    // Keeps the form alive to the end of the action: a listener to an event it reports may drop
    // the last other reference.
    const auto self = sharedAs<MyInfoForm>();
    if (name == QLatin1String("sex1Btn")) chooseSex(1);
    else if (name == QLatin1String("sex2Btn")) chooseSex(2);
    else if (name == QLatin1String("mobileCertRequestBtn")) requestCode();
    else if (name == QLatin1String("mobileCertConfirmBtn")) confirmCode();
    else if (name == QLatin1String("myInfoOkBtn")) save();
    else if (name == QLatin1String("pwOkBtn")) changePassword();
}

void MyInfoForm::onFocus() {
    if (!isDisposed()) onPasswordFocus();
}

// The chosen button keeps its pressed look as its resting look; the other gets its own back.
void MyInfoForm::chooseSex(uint sex) {
    // Up and over states change together so that hovering does not undo the choice. With sex = 1
    // the first button gets its pressed look for both and the second gets m_sex2Up for both; any
    // value other than 1 and 2, such as 0, leaves both unchosen.
    m_sex = sex;
    m_sex1Btn->setUpState(sex == 1 ? m_sex1Btn->downState() : m_sex1Up);
    m_sex1Btn->setOverState(sex == 1 ? m_sex1Btn->downState() : m_sex1Up);
    m_sex2Btn->setUpState(sex == 2 ? m_sex2Btn->downState() : m_sex2Up);
    m_sex2Btn->setOverState(sex == 2 ? m_sex2Btn->downState() : m_sex2Up);
}
void MyInfoForm::requestCode() {
    const MyInfoRules::Form f = form();
    if (const auto refusal = MyInfoRules::checkCodeRequest(f.mobile1, f.mobile2, f.mobile3)) {
        popup(refusal->code, refusal->message);
        return;
    }
    // The parts are joined without a separator: "010", "1234" and "5678" give "01012345678". The
    // callback captures this copy, so the verification names the number the code was asked for
    // even if the fields are edited before the reply.
    const QString number = f.mobile1 + f.mobile2 + f.mobile3;
    UserProxy::sendSmsCode(*this, number, QString(), [number](MyInfoForm& self, const QString& code, const QString& message) {
        // On "1" the reply's message is the code itself. It replaces the earlier one and withdraws
        // an earlier confirmation, so a new number has to be confirmed again. On "0" the message
        // is a text for the member and the earlier state stays; other codes do nothing.
        if (code == QLatin1String("1")) {
            self.m_verification.requestMobile = number;
            self.m_verification.isMobileCert = false;
            self.m_certNumber = message;
            self.m_hasCertNumber = true;
            self.popup(QString(), PopupMsg::PLZ_WAIT_SMS_CERT);
        } else if (code == QLatin1String("0")) {
            self.popupText(QString(), message);
        }
    });
}

void MyInfoForm::confirmCode() {
    // A service that keeps the code to itself (an empty one in its reply) verifies nothing here.
    if (m_hasCertNumber && !m_certNumber.isEmpty() && textOf(QStringLiteral("mobileCertTf")) == m_certNumber) {
        m_verification.isMobileCert = true;
        popup(QString(), PopupMsg::CERT_OK_NEXT);
    } else {
        // A wrong entry also takes back an earlier right one, so the last press decides.
        m_verification.isMobileCert = false;
        popup(QString(), PopupMsg::INCORRECT_SMS_CERT);
    }
}

// Runs in three steps, each started only when the one before it passes: the local rules, the
// nickname check by the service, then sendSave().
void MyInfoForm::save() {
    const MyInfoRules::Form f = form();
    if (const auto refusal = MyInfoRules::checkSave(f, m_verification, ZelCtrl::gi().nickName)) {
        popup(refusal->code, refusal->message);
        return;
    }
    // The nickname check, also for an unchanged nickname; "0" (in use) is the member's own then.
    MyPageProxy::checkNickname(*this, f.nick, [nick = f.nick](MyInfoForm& self, const QString& code, const QString& message) {
        // The nickname that was sent is captured by value, so the reply is judged against it and
        // not against what the field holds by then. Codes other than "1" and "0" end the save
        // without a popup.
        if (code == QLatin1String("1") || (code == QLatin1String("0") && nick == ZelCtrl::gi().nickName)) self.sendSave();
        else if (code == QLatin1String("0")) self.popupText(QString(), message);
    });
}

void MyInfoForm::sendSave() {
    MyPageProxy::saveMemberInfo(*this, form(), m_sex,
                                [](MyInfoForm& self, const QString& message) { self.popupText(QString(), message); });
}

// The current password field, confirmed by the service.
void MyInfoForm::checkPassword(std::function<void(MyInfoForm&, const QString&, const QString&)> then) {
    // Shared by the password change here and the withdrawal on the phone; each caller decides in
    // `then` what a reply code means.
    UserProxy::confirmPassword(*this, textOf(QStringLiteral("pwTf")), std::move(then));
}

void MyInfoForm::changePassword() {
    if (const auto refusal = MyInfoRules::checkPasswordChange(textOf(QStringLiteral("pwTf")), textOf(QStringLiteral("newPwTf")),
                                                              textOf(QStringLiteral("newPw2Tf")))) {
        popup(refusal->code, refusal->message);
        return;
    }
    // The new password is reported only after the service answers "1" for the current one. Any
    // other code gives a fixed message with RESET_PW_FIELD as the popup's code, and the service's
    // own text is not shown.
    checkPassword([](MyInfoForm& self, const QString& code, const QString&) {
        if (code == QLatin1String("1")) self.report(MypageView::CHANGE_PW, self.textOf(QStringLiteral("newPwTf")));
        else self.popup(MyInfoRules::RESET_PW_FIELD, PopupMsg::LOGIN_FAIL_PW);
    });
}

void MyInfoForm::popup(const QString& code, const QString& message) { popupText(code, PopupMsg::gi().getMsg(message)); }

// The order matters: MyPage::popupOn() reads the first entry as the code and the second as the
// text. The data must be a QStringList, the type its route asks for.
void MyInfoForm::popupText(const QString& code, const QString& text) { report(MypageView::POPUP, QStringList{code, text}); }

void MyInfoForm::report(const QString& eventName, std::any data) {
    // A service reply that comes after dispose() ends here without an event.
    if (isDisposed()) return;
    // A listener may tear the form down inside the dispatch; this reference keeps it alive until
    // dispatchEvent() returns.
    const auto self = sharedAs<MyInfoForm>();
    korvane7::CustomEvent event(MypageView::EVENT, korvane7::CustomEventData(eventName, std::move(data)));
    dispatchEvent(event);
}

void MyInfoForm::dispose() {
    if (isDisposed()) return;
    // Listeners are removed while m_buttons and m_fields still hold their targets; clearing either
    // first would leave the loops nothing to work on.
    for (const auto& button : m_buttons) button->removeEventListener(rt::MouseEvent::CLICK, this, &MyInfoForm::onClick);
    m_buttons.clear();
    for (const char* name : PASSWORDS)
        if (auto tf = field(QLatin1String(name))) tf->removeEventListener(rt::FocusEvent::FOCUS_IN, this, &MyInfoForm::onFocus);
    m_fields.clear();
    m_content.reset();
    SymbolView::dispose();
}

} // namespace zel
