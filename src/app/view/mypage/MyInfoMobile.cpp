#include "app/view/mypage/MyInfoMobile.h"

#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/MypageView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UrlList.h"
#include "app/model/UserProxy.h"
#include "app/model/module/ServiceRequest.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/common/CommonPopup.h"
#include "korvane7/data/MemberTool.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

namespace {

const char* const FIELDS[] = {"nameTf",   "nickTf",   "birthTf1", "birthTf2",     "birthTf3", "mobile1",
                              "mobile2",  "mobile3",  "mobileCertTf", "pMobile1", "pMobile2", "pMobile3",
                              "pwTf",     "newPwTf",  "newPw2Tf"};
const char* const BUTTONS[] = {"sex1Btn", "sex2Btn", "mobileCertRequestBtn", "mobileCertConfirmBtn",
                               "myInfoOkBtn", "pwOkBtn", "memOutBtn"};

} // namespace

MyInfoMobile::MyInfoMobile() : SymbolView(QStringLiteral("MyInfoMobile")) {
    sectionName = NAME;
    m_content = part<rt::DisplayObjectContainer>(QStringLiteral("myInfoMc"));
    m_prevBtn = part(QStringLiteral("prevBtn"));
    for (const char* name : FIELDS) m_fields.insert(QLatin1String(name), part<rt::TextField>(QStringLiteral("myInfoMc.") + QLatin1String(name)));
    m_sex1Btn = part<rt::SimpleButton>(QStringLiteral("myInfoMc.sex1Btn"));
    m_sex2Btn = part<rt::SimpleButton>(QStringLiteral("myInfoMc.sex2Btn"));
    m_sex1Up = m_sex1Btn->upState();
    m_sex2Up = m_sex2Btn->upState();
    // The phone numbers' parts: 3, 4 and 4 characters; the three passwords shown as such.
    for (const char* name : {"mobile1", "pMobile1"}) field(QLatin1String(name))->setMaxChars(3);
    for (const char* name : {"mobile2", "mobile3", "pMobile2", "pMobile3"}) field(QLatin1String(name))->setMaxChars(4);
    for (const char* name : {"pwTf", "newPwTf", "newPw2Tf"}) {
        field(QLatin1String(name))->setDisplayAsPassword(true);
        field(QLatin1String(name))->addEventListener(rt::FocusEvent::FOCUS_IN, this, &MyInfoMobile::onPasswordFocus);
    }
    m_buttons.append(m_prevBtn);
    for (const char* name : BUTTONS) m_buttons.append(part(QStringLiteral("myInfoMc.") + QLatin1String(name)));
    for (const auto& button : m_buttons) button->addEventListener(rt::MouseEvent::CLICK, this, &MyInfoMobile::onClick);
    bindData();
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    const SettingTouchScroll::Viewport phone{0, 128, 750, 1206};
    const SettingTouchScroll::Viewport desktop{0, 55, 1280, 905};
    SettingTouchScroll::setDefault(*m_scroller, m_content, *this, phone, desktop);
}

MyInfoMobile::~MyInfoMobile() = default;

std::shared_ptr<rt::TextField> MyInfoMobile::field(const QString& name) const { return m_fields.value(name); }
QString MyInfoMobile::textOf(const QString& name) const { return m_fields.value(name) ? m_fields.value(name)->text() : QString(); }

void MyInfoMobile::bindData() {
    if (isDisposed()) return;
    const ZelCtrl& ctrl = ZelCtrl::gi();
    const QStringList mobile = korvane7::MemberTool::getMobileNumber(ctrl.mobile);
    const QStringList parent = korvane7::MemberTool::getMobileNumber(ctrl.mobileP);
    const QStringList birth = korvane7::MemberTool::getBirthNumber(ctrl.birth);
    const QString parts[][2] = {{"mobile1", mobile.value(0)}, {"mobile2", mobile.value(1)}, {"mobile3", mobile.value(2)},
                                {"pMobile1", parent.value(0)}, {"pMobile2", parent.value(1)}, {"pMobile3", parent.value(2)},
                                {"birthTf1", birth.value(0)},  {"birthTf2", birth.value(1)},  {"birthTf3", birth.value(2)},
                                {"nameTf", ctrl.memName},      {"nickTf", ctrl.nickName}};
    for (const auto& [name, value] : parts) field(name)->setText(value);
    chooseSex(ctrl.sex);
    m_verification = MyInfoRules::storedVerification(ctrl.mobile);
    // An institution's member keeps the name the institution gave.
    if (ctrl.isVaskMember) {
        rt::TextFormat grey;
        grey.color = LOCKED_NAME_COLOR;
        field(QStringLiteral("nameTf"))->setTextFormat(grey);
        field(QStringLiteral("nameTf"))->setMouseEnabled(false);
    }
}

MyInfoRules::Form MyInfoMobile::form() const {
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

void MyInfoMobile::onClick(rt::MouseEvent& event) {
    if (isDisposed() || m_confirm) return;
    QString name;
    for (const auto& button : m_buttons)
        if (button.get() == event.currentTarget()) name = button->name();
    // A press that ends a drag of the form is no tap.
    if (name != QLatin1String("prevBtn") && m_scroller && !SettingTouchScroll::isTap(*m_scroller)) return;
    const auto self = sharedAs<MyInfoMobile>();
    if (name == QLatin1String("prevBtn")) report(MypageView::EVENT_GO_PREV);
    else if (name == QLatin1String("sex1Btn")) chooseSex(1);
    else if (name == QLatin1String("sex2Btn")) chooseSex(2);
    else if (name == QLatin1String("mobileCertRequestBtn")) requestCode();
    else if (name == QLatin1String("mobileCertConfirmBtn")) confirmCode();
    else if (name == QLatin1String("myInfoOkBtn")) save();
    else if (name == QLatin1String("pwOkBtn")) changePassword();
    else if (name == QLatin1String("memOutBtn")) withdraw();
}

// The password section is at the form's end: it comes into view at once.
void MyInfoMobile::onPasswordFocus() {
    if (!m_scroller) return;
    m_scroller->setPercentY(100);
    m_scroller->_kell_goMover();
}

// The chosen button keeps its pressed look as its resting look; the other gets its own back.
void MyInfoMobile::chooseSex(uint sex) {
    m_sex = sex;
    m_sex1Btn->setUpState(sex == 1 ? m_sex1Btn->downState() : m_sex1Up);
    m_sex1Btn->setOverState(sex == 1 ? m_sex1Btn->downState() : m_sex1Up);
    m_sex2Btn->setUpState(sex == 2 ? m_sex2Btn->downState() : m_sex2Up);
    m_sex2Btn->setOverState(sex == 2 ? m_sex2Btn->downState() : m_sex2Up);
}

void MyInfoMobile::requestCode() {
    const MyInfoRules::Form f = form();
    if (const auto refusal = MyInfoRules::checkCodeRequest(f.mobile1, f.mobile2, f.mobile3)) {
        popup(refusal->code, refusal->message);
        return;
    }
    const QString number = f.mobile1 + f.mobile2 + f.mobile3;
    ServiceRequest(UrlList::SEND_SMS)
        .set(QStringLiteral("Hp"), number)
        .dated()
        .post()
        .send(*this, ReplyOwner::DroppedWhenGone, [number](MyInfoMobile& self, const ServiceReply& reply) {
            const korvane7::JsonReader row = reply[QStringLiteral("Table")].at(0);
            const QString code = row[QStringLiteral("Code")].asText();
            if (code == QLatin1String("1")) {
                self.m_verification.requestMobile = number;
                self.m_verification.isMobileCert = false;
                self.m_certNumber = row[QStringLiteral("Msg")].asText();
                self.m_hasCertNumber = true;
                self.popup(QString(), PopupMsg::PLZ_WAIT_SMS_CERT);
            } else if (code == QLatin1String("0")) {
                self.popupText(QString(), row[QStringLiteral("Msg")].asText());
            }
        });
}

void MyInfoMobile::confirmCode() {
    // A service that keeps the code to itself (an empty one in its reply) verifies nothing here.
    if (m_hasCertNumber && !m_certNumber.isEmpty() && textOf(QStringLiteral("mobileCertTf")) == m_certNumber) {
        m_verification.isMobileCert = true;
        popup(QString(), PopupMsg::CERT_OK_NEXT);
    } else {
        m_verification.isMobileCert = false;
        popup(QString(), PopupMsg::INCORRECT_SMS_CERT);
    }
}

void MyInfoMobile::save() {
    const MyInfoRules::Form f = form();
    if (const auto refusal = MyInfoRules::checkSave(f, m_verification, ZelCtrl::gi().nickName)) {
        popup(refusal->code, refusal->message);
        return;
    }
    // The nickname check, also for an unchanged nickname; "0" (in use) is the member's own then.
    ServiceRequest(UrlList::MYPAGE_CHANGE_NICK)
        .set(QStringLiteral("MemIdx"), QString::number(ZelCtrl::gi().memIdx))
        .set(QStringLiteral("NickNm"), f.nick)
        .dated()
        .post()
        .send(*this, ReplyOwner::DroppedWhenGone, [nick = f.nick](MyInfoMobile& self, const ServiceReply& reply) {
            const korvane7::JsonReader row = reply[QStringLiteral("NickChange")].at(0);
            const QString code = row[QStringLiteral("RetCode")].asText();
            if (code == QLatin1String("1") || (code == QLatin1String("0") && nick == ZelCtrl::gi().nickName)) self.sendSave();
            else if (code == QLatin1String("0")) self.popupText(QString(), row[QStringLiteral("RetMsg")].asText());
        });
}

void MyInfoMobile::sendSave() {
    const MyInfoRules::Form f = form();
    const uint sex = m_sex;
    ZelFacade::gi().sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest(UrlList::MYPAGE_UPDATE_INFO)
        .set(QStringLiteral("MemIdx"), QString::number(ZelCtrl::gi().memIdx))
        .set(QStringLiteral("MemberNm"), f.name)
        .set(QStringLiteral("NickNm"), f.nick)
        .set(QStringLiteral("BirthDt"), MyInfoRules::birthOf(f))
        .set(QStringLiteral("Sex"), QString::number(sex))
        .set(QStringLiteral("Hp"), MyInfoRules::phoneOf(f.mobile1, f.mobile2, f.mobile3))
        .set(QStringLiteral("Hp_P"), MyInfoRules::phoneOf(f.pMobile1, f.pMobile2, f.pMobile3))
        .dated()
        .send(*this, ReplyOwner::DroppedWhenGone, [f, sex](MyInfoMobile& self, const ServiceReply& reply) {
            ZelFacade::gi().sendNotification(BaseView::REMOVE_LOADING);
            const korvane7::JsonReader row = reply[QStringLiteral("Table")].at(0);
            if (row[QStringLiteral("RetCode")].asText() == QLatin1String("1")) {
                ZelCtrl& ctrl = ZelCtrl::gi();
                ctrl.memName = f.name;
                ctrl.nickName = f.nick;
                ctrl.birth = MyInfoRules::birthOf(f);
                ctrl.sex = sex;
                ctrl.mobile = MyInfoRules::keptPhoneOf(f.mobile1, f.mobile2, f.mobile3);
                ctrl.mobileP = MyInfoRules::keptPhoneOf(f.pMobile1, f.pMobile2, f.pMobile3);
            }
            self.popupText(QString(), row[QStringLiteral("RetMsg")].asText());
        });
}

// The current password field, confirmed by the service.
void MyInfoMobile::checkPassword(std::function<void(MyInfoMobile&, const QString&, const QString&)> then) {
    UserProxy::confirmPassword(*this, textOf(QStringLiteral("pwTf")), std::move(then));
}

void MyInfoMobile::changePassword() {
    if (const auto refusal = MyInfoRules::checkPasswordChange(textOf(QStringLiteral("pwTf")), textOf(QStringLiteral("newPwTf")),
                                                              textOf(QStringLiteral("newPw2Tf")))) {
        popup(refusal->code, refusal->message);
        return;
    }
    checkPassword([](MyInfoMobile& self, const QString& code, const QString&) {
        if (code == QLatin1String("1")) self.report(MypageView::CHANGE_PW, self.textOf(QStringLiteral("newPwTf")));
        else self.popup(MyInfoRules::RESET_PW_FIELD, PopupMsg::LOGIN_FAIL_PW);
    });
}

void MyInfoMobile::withdraw() {
    if (const auto refusal = MyInfoRules::checkWithdrawal(ZelCtrl::gi().isVaskMember, textOf(QStringLiteral("pwTf")))) {
        popup(refusal->code, refusal->message);
        return;
    }
    checkPassword([](MyInfoMobile& self, const QString& code, const QString& message) {
        if (code == QLatin1String("1")) self.askWithdrawal();
        else self.popupText(QString(), message);
    });
}

// Nothing can undo a withdrawal: the member says so once more before it is sent.
void MyInfoMobile::askWithdrawal() {
    if (isDisposed()) return;
    closeConfirm(false);
    m_confirm = std::make_shared<CommonPopup>(ASK_WITHDRAWAL, true);
    m_confirm->setDestructive();
    m_confirm->setName(QStringLiteral("withdrawalPopup"));
    m_confirm->addEventListener(CommonPopup::EVENT_POPUP_OK, this, &MyInfoMobile::onConfirmOk);
    m_confirm->addEventListener(CommonPopup::EVENT_POPUP_CANCEL, this, &MyInfoMobile::onConfirmCancel);
    addChild(m_confirm);
}

void MyInfoMobile::onConfirmOk() { closeConfirm(true); }
void MyInfoMobile::onConfirmCancel() { closeConfirm(false); }

void MyInfoMobile::closeConfirm(bool ok) {
    const std::shared_ptr<CommonPopup> popup = std::move(m_confirm);
    if (!popup) return;
    popup->removeEventListener(CommonPopup::EVENT_POPUP_OK, this, &MyInfoMobile::onConfirmOk);
    popup->removeEventListener(CommonPopup::EVENT_POPUP_CANCEL, this, &MyInfoMobile::onConfirmCancel);
    popup->dispose();
    if (ok) report(MypageView::SIGN_OUT);
}

void MyInfoMobile::popup(const QString& code, const QString& message) { popupText(code, PopupMsg::gi().getMsg(message)); }

void MyInfoMobile::popupText(const QString& code, const QString& text) { report(MypageView::POPUP, QStringList{code, text}); }

void MyInfoMobile::report(const QString& eventName, std::any data) {
    if (isDisposed()) return;
    const auto self = sharedAs<MyInfoMobile>();
    korvane7::CustomEvent event(MypageView::EVENT, korvane7::CustomEventData(eventName, std::move(data)));
    dispatchEvent(event);
}

void MyInfoMobile::dispose() {
    if (isDisposed()) return;
    closeConfirm(false);
    for (const auto& button : m_buttons) button->removeEventListener(rt::MouseEvent::CLICK, this, &MyInfoMobile::onClick);
    m_buttons.clear();
    for (const char* name : {"pwTf", "newPwTf", "newPw2Tf"})
        if (auto tf = field(QLatin1String(name))) tf->removeEventListener(rt::FocusEvent::FOCUS_IN, this, &MyInfoMobile::onPasswordFocus);
    m_fields.clear();
    m_scroller.reset();
    m_content.reset();
    SymbolView::dispose();
}

} // namespace zel
