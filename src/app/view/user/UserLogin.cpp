/*
 * Runs the login page: it makes two native fields, tells a prompt from typed text and turns the
 * buttons into events or web pages. Two first-focus flags carry that difference; the focus
 * handlers set them and goLogin() reads them. Events leave through sendUp(), after which the page
 * stays quiet until finishClosePopup() gives the fields back. The field order is fixed, with the
 * id at 0 and the password at 1, and the accessors rely on it.
 */
#include "app/view/user/UserLogin.h"

#include "app/consts/PopupMsg.h"
#include "app/consts/UrlList.h"
#include "app/consts/UserView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/UserLoginData.h"
#include "app/view/assistant/StageTfAdapter.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/services/Browser.h"
#include "runtime/services/NativeTextField.h"

namespace zel {

using korvane7::CustomEvent;
using korvane7::CustomEventData;

namespace {
// The page's art in each form; both draw the same parts (panels, buttons) at the form's places.
QString symbolOfForm() {
    return ZelCtrl::gi().form().isMobile() ? UserLogin::NAME : QStringLiteral("UserLoginDesktop");
}
} // namespace

UserLogin::UserLogin() : UserPage(symbolOfForm()), m_fields(*this, [this](ListenerSet& listeners) { wire(listeners); }) {
    // The base class was built on the form's symbol, which may be "UserLoginDesktop"; the name is
    // set again so that both forms answer to NAME.
    setName(NAME); // named by its role in either form
    sectionName = NAME;
    m_idPanel = part<rt::SimpleButton>(QStringLiteral("idPanel"));
    m_pwPanel = part<rt::SimpleButton>(QStringLiteral("pwPanel"));
    m_loginBtn = part<rt::MovieClip>(QStringLiteral("loginBtn"));
    m_goJoinBtn = part<rt::MovieClip>(QStringLiteral("goJoinBtn"));
    m_goFindIdBtn = part<rt::MovieClip>(QStringLiteral("goFindIdBtn"));
    m_goFindPwBtn = part<rt::MovieClip>(QStringLiteral("goFindPwBtn"));
    m_motion.addBtns({m_loginBtn});
    m_fields.start([this] { makeFields(); });
}

UserLogin::~UserLogin() = default;

void UserLogin::makeFields() {
    // Fields are made once, so that the id stays at index 0 and the password at index 1.
    if (!m_fields.isEmpty()) return;
    const std::shared_ptr<rt::Stage> stagePtr = m_fields.stage();
    if (!stagePtr) {
        korvane7::Log::send(QStringLiteral("UserLogin: not on the stage, no fields"));
        return;
    }
    QList<StageTfData> data = StageTfAdapter::setStageTf(NAME);
    // The desktop places belong to the desktop form's wider stage; on a stage too narrow for them
    // the fields take the phone places, over the panels this page draws.
    const QRectF stageRect(0, 0, stagePtr->stageWidth(), stagePtr->stageHeight());
    // Only the first field is measured, but the whole list is replaced. For example, a view port
    // reaching x 900 does not fit a stage 800 wide, so both fields take the phone places.
    if (!data.isEmpty() && !stageRect.contains(data.first().viewPort)) data = StageTfAdapter::setStageTf(NAME, true);
    // Both presets are needed; with fewer, no field is made and goLogin() returns without doing
    // anything.
    if (data.size() < 2) return;
    const auto idTf = m_fields.make(data.at(0));
    m_fields.make(data.at(1));
    const ZelCtrl& ctrl = ZelCtrl::gi();
    if (ctrl.isMobile && !ctrl.lastLoginId.isEmpty()) {
        idTf->setText(ctrl.lastLoginId);
        // The remembered id counts as typed. Without the flag the first focus would wipe it and
        // goLogin() would refuse it as a prompt.
        m_isFirstIdFocus = true;
    }
}

void UserLogin::wire(ListenerSet& listeners) {
    listeners.on(idTf(), rt::FocusEvent::FOCUS_IN, this, &UserLogin::onIdFocus);
    listeners.on(pwTf(), rt::FocusEvent::FOCUS_IN, this, &UserLogin::onPwFocus);
    listeners.on(idTf(), rt::KeyboardEvent::KEY_UP, this, &UserLogin::onIdKeyUp);
    listeners.on(pwTf(), rt::KeyboardEvent::KEY_UP, this, &UserLogin::onPwKeyUp);
    listeners.on(m_idPanel, rt::MouseEvent::CLICK, this, &UserLogin::onIdPanel);
    listeners.on(m_pwPanel, rt::MouseEvent::CLICK, this, &UserLogin::onPwPanel);
    listeners.on(m_loginBtn, rt::MouseEvent::CLICK, this, &UserLogin::onLoginBtn);
    listeners.on(m_goFindIdBtn, rt::MouseEvent::CLICK, this, &UserLogin::onFindIdBtn);
    listeners.on(m_goFindPwBtn, rt::MouseEvent::CLICK, this, &UserLogin::onFindPwBtn);
    listeners.on(m_goJoinBtn, rt::MouseEvent::CLICK, this, &UserLogin::onJoinBtn);
}

void UserLogin::afterReturn(void (UserLogin::*fn)()) {
    m_fields.later(NativeFieldSet::AFTER_RETURN_MS, [this, fn] {
        // The state is tested when the delay ends, not when Enter is pressed: if a popup or event
        // went out in between, the call is dropped.
        if (m_fields.isListening()) (this->*fn)();
    });
}

// ---------------------------------------------------------------- fields

void UserLogin::onIdFocus() {
    // Only the first focus clears the prompt; later ones must keep what the member typed.
    if (m_isFirstIdFocus) return;
    m_isFirstIdFocus = true;
    idTf()->setText(QStringLiteral(""));
}

// The prompt reads plainly until the first focus; from then on the field is masked.
void UserLogin::onPwFocus() {
    if (m_isFirstPwFocus) return;
    m_isFirstPwFocus = true;
    pwTf()->setText(QStringLiteral(""));
    pwTf()->setDisplayAsPassword(true);
}

void UserLogin::onIdKeyUp(rt::KeyboardEvent& event) {
    // Enter in the id field moves on to the password through the same method as a click on its
    // panel.
    if (event.keyCode == rt::KeyCode::ENTER) afterReturn(&UserLogin::onPwPanel);
}

void UserLogin::onPwKeyUp(rt::KeyboardEvent& event) {
    if (event.keyCode == rt::KeyCode::ENTER) afterReturn(&UserLogin::goLogin);
}

void UserLogin::onIdPanel() {
    if (const auto field = idTf()) field->assignFocus();
}

void UserLogin::onPwPanel() {
    if (const auto field = pwTf()) field->assignFocus();
}

// ---------------------------------------------------------------- buttons

void UserLogin::onLoginBtn() { goLogin(); }

void UserLogin::onFindIdBtn() {
    // Off mobile the web page opens and nothing goes up, so the fields stay shown and the page
    // keeps listening.
    if (!ZelCtrl::gi().isMobile) {
        rt::Browser::instance().openUrl(UrlList::ZEL_SITE_FIND_IDPW);
        return;
    }
    // Both recovery buttons send the same event; the flag tells them apart, true for the id and
    // false for the password.
    CustomEvent event(UserView::USER_CUSTOM_EVENT, CustomEventData(UserView::EVENT_GO_FIND_FRONT, true));
    sendUp(event);
}

void UserLogin::onFindPwBtn() {
    if (!ZelCtrl::gi().isMobile) {
        rt::Browser::instance().openUrl(UrlList::ZEL_SITE_FIND_IDPW);
        return;
    }
    CustomEvent event(UserView::USER_CUSTOM_EVENT, CustomEventData(UserView::EVENT_GO_FIND_FRONT, false));
    sendUp(event);
}

void UserLogin::onJoinBtn() {
    if (!ZelCtrl::gi().isMobile) {
        rt::Browser::instance().openUrl(UrlList::ZEL_SITE_JOIN);
        return;
    }
    CustomEvent event(UserView::USER_CUSTOM_EVENT, CustomEventData(UserView::EVENT_GO_JOIN));
    sendUp(event);
}

void UserLogin::sendUp(rt::Event& event) {
    // The page goes quiet before the event leaves, so a second click or Enter cannot send another
    // request while this one is out.
    m_fields.stepAway();
    dispatchEvent(event);
}

void UserLogin::popup(const QString& code, const QString& popupCode) {
    CustomEvent event(UserView::USER_CUSTOM_EVENT,
                      CustomEventData(UserView::MAKE_POPUP, QStringList{code, PopupMsg::gi().getMsg(popupCode)}));
    sendUp(event);
}

// The id and password as typed (no trimming); a field still showing its prompt counts as empty.
void UserLogin::goLogin() {
    const auto idField = idTf();
    const auto pwField = pwTf();
    if (!idField || !pwField) return;
    const QString id = idField->text();
    const QString password = pwField->text();
    // The flag matters as much as the text: an untouched field may hold a prompt, which is not
    // empty but must not be sent as an id. The id is judged first, so with both missing only its
    // popup appears.
    if (id.isEmpty() || !m_isFirstIdFocus) {
        popup(RESET_ID_FIELD, PopupMsg::PLZ_INPUT_ID);
        return;
    }
    if (password.isEmpty() || !m_isFirstPwFocus) {
        popup(RESET_PW_FIELD, PopupMsg::PLZ_INPUT_PW);
        return;
    }
    // This is an event type of its own, not a USER_CUSTOM_EVENT with a name inside, and it carries
    // the pair as UserLoginData.
    CustomEvent event(UserView::EVENT_LOGIN, UserLoginData(id, password));
    sendUp(event);
}

// ---------------------------------------------------------------- popup closed, teardown

void UserLogin::finishClosePopup(const QString& code) {
    if (isDisposed()) return;
    m_fields.giveBack();
    // Codes belong to the page that sent them: "11" resets the password here but the id on the
    // sign-up form.
    const bool resetsId = code == RESET_ID_FIELD;
    // Any other code only gives the fields back, with their text kept.
    if (!resetsId && code != RESET_PW_FIELD) return;
    if (const auto field = resetsId ? idTf() : pwTf()) {
        // The first-focus flags stay set, so what is typed next is kept on later focus.
        field->setText(QStringLiteral(""));
        field->assignFocus();
    }
}

void UserLogin::dispose() {
    if (isDisposed()) return;
    m_fields.dispose();
    m_motion.removeBtns();
    UserPage::dispose();
}

} // namespace zel
