#include "app/view/user/UserLogin.h"

#include "app/ZelCtrl.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UrlList.h"
#include "app/consts/UserView.h"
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

UserLogin::UserLogin() : UserPage(symbolOfForm()) {
    setName(NAME); // named by its role in either form
    sectionName = NAME;
    m_idPanel = part<rt::SimpleButton>(QStringLiteral("idPanel"));
    m_pwPanel = part<rt::SimpleButton>(QStringLiteral("pwPanel"));
    m_loginBtn = part<rt::MovieClip>(QStringLiteral("loginBtn"));
    m_goJoinBtn = part<rt::MovieClip>(QStringLiteral("goJoinBtn"));
    m_goFindIdBtn = part<rt::MovieClip>(QStringLiteral("goFindIdBtn"));
    m_goFindPwBtn = part<rt::MovieClip>(QStringLiteral("goFindPwBtn"));
    m_motion.addBtns({m_loginBtn});
    // The fields come once the page stands on the stage, the listeners just after.
    m_timers.timeout(MAKE_FIELDS_MS, [this] { makeFields(); }, this);
    m_timers.timeout(ADD_LISTENERS_MS, [this] { addListeners(); }, this);
}

UserLogin::~UserLogin() = default;

void UserLogin::makeFields() {
    if (m_disposed || m_idTf) return;
    rt::Stage* onStage = stage();
    std::shared_ptr<rt::Stage> stagePtr = onStage ? onStage->sharedAs<rt::Stage>() : nullptr;
    if (!stagePtr) {
        korvane7::Log::send(QStringLiteral("UserLogin: not on the stage, no fields"));
        return;
    }
    QList<StageTfData> data = StageTfAdapter::setStageTf(NAME);
    // The desktop places belong to the desktop form's wider stage; on a stage too narrow for them
    // the fields take the phone places, over the panels this page draws.
    const QRectF stageRect(0, 0, stagePtr->stageWidth(), stagePtr->stageHeight());
    if (!data.isEmpty() && !stageRect.contains(data.first().viewPort)) data = StageTfAdapter::setStageTf(NAME, true);
    if (data.size() < 2) return;
    m_idTf = StageTfAdapter::matchTf(data.at(0), stagePtr);
    m_pwTf = StageTfAdapter::matchTf(data.at(1), stagePtr);
    const ZelCtrl& ctrl = ZelCtrl::gi();
    if (ctrl.isMobile && !ctrl.lastLoginId.isEmpty()) {
        m_idTf->setText(ctrl.lastLoginId);
        m_isFirstIdFocus = true;
    }
}

void UserLogin::addListeners() {
    if (m_disposed || m_listening || !m_idTf || !m_pwTf) return;
    m_listening = true;
    m_idTf->addEventListener(rt::FocusEvent::FOCUS_IN, this, &UserLogin::onIdFocus);
    m_pwTf->addEventListener(rt::FocusEvent::FOCUS_IN, this, &UserLogin::onPwFocus);
    m_idTf->addEventListener(rt::KeyboardEvent::KEY_UP, this, &UserLogin::onIdKeyUp);
    m_pwTf->addEventListener(rt::KeyboardEvent::KEY_UP, this, &UserLogin::onPwKeyUp);
    m_idPanel->addEventListener(rt::MouseEvent::CLICK, this, &UserLogin::onIdPanel);
    m_pwPanel->addEventListener(rt::MouseEvent::CLICK, this, &UserLogin::onPwPanel);
    m_loginBtn->addEventListener(rt::MouseEvent::CLICK, this, &UserLogin::onLoginBtn);
    m_goFindIdBtn->addEventListener(rt::MouseEvent::CLICK, this, &UserLogin::onFindIdBtn);
    m_goFindPwBtn->addEventListener(rt::MouseEvent::CLICK, this, &UserLogin::onFindPwBtn);
    m_goJoinBtn->addEventListener(rt::MouseEvent::CLICK, this, &UserLogin::onJoinBtn);
}

void UserLogin::removeListeners() {
    m_listening = false;
    if (m_idTf) {
        m_idTf->removeEventListener(rt::FocusEvent::FOCUS_IN, this, &UserLogin::onIdFocus);
        m_idTf->removeEventListener(rt::KeyboardEvent::KEY_UP, this, &UserLogin::onIdKeyUp);
    }
    if (m_pwTf) {
        m_pwTf->removeEventListener(rt::FocusEvent::FOCUS_IN, this, &UserLogin::onPwFocus);
        m_pwTf->removeEventListener(rt::KeyboardEvent::KEY_UP, this, &UserLogin::onPwKeyUp);
    }
    m_idPanel->removeEventListener(rt::MouseEvent::CLICK, this, &UserLogin::onIdPanel);
    m_pwPanel->removeEventListener(rt::MouseEvent::CLICK, this, &UserLogin::onPwPanel);
    m_loginBtn->removeEventListener(rt::MouseEvent::CLICK, this, &UserLogin::onLoginBtn);
    m_goFindIdBtn->removeEventListener(rt::MouseEvent::CLICK, this, &UserLogin::onFindIdBtn);
    m_goFindPwBtn->removeEventListener(rt::MouseEvent::CLICK, this, &UserLogin::onFindPwBtn);
    m_goJoinBtn->removeEventListener(rt::MouseEvent::CLICK, this, &UserLogin::onJoinBtn);
}

void UserLogin::setFieldsVisible(bool visible) {
    if (m_idTf) m_idTf->setVisible(visible);
    if (m_pwTf) m_pwTf->setVisible(visible);
}

void UserLogin::later(int ms, void (UserLogin::*fn)()) {
    m_timers.timeout(
        ms,
        [this, fn] {
            if (m_listening) (this->*fn)();
        },
        this);
}

// ---------------------------------------------------------------- fields

void UserLogin::onIdFocus() {
    if (m_isFirstIdFocus) return;
    m_isFirstIdFocus = true;
    m_idTf->setText(QStringLiteral(""));
}

// The prompt reads plainly until the first focus; from then on the field is masked.
void UserLogin::onPwFocus() {
    if (m_isFirstPwFocus) return;
    m_isFirstPwFocus = true;
    m_pwTf->setText(QStringLiteral(""));
    m_pwTf->setDisplayAsPassword(true);
}

void UserLogin::onIdKeyUp(rt::KeyboardEvent& event) {
    if (event.keyCode == rt::KeyCode::ENTER) later(AFTER_RETURN_MS, &UserLogin::onPwPanel);
}

void UserLogin::onPwKeyUp(rt::KeyboardEvent& event) {
    if (event.keyCode == rt::KeyCode::ENTER) later(AFTER_RETURN_MS, &UserLogin::goLogin);
}

void UserLogin::onIdPanel() {
    if (m_idTf) m_idTf->assignFocus();
}

void UserLogin::onPwPanel() {
    if (m_pwTf) m_pwTf->assignFocus();
}

// ---------------------------------------------------------------- buttons

void UserLogin::onLoginBtn() { goLogin(); }

void UserLogin::onFindIdBtn() {
    if (!ZelCtrl::gi().isMobile) {
        rt::Browser::instance().openUrl(UrlList::ZEL_SITE_FIND_IDPW);
        return;
    }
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
    removeListeners();
    setFieldsVisible(false);
    dispatchEvent(event);
}

void UserLogin::popup(const QString& code, const QString& popupCode) {
    CustomEvent event(UserView::USER_CUSTOM_EVENT,
                      CustomEventData(UserView::MAKE_POPUP, QStringList{code, PopupMsg::gi().getMsg(popupCode)}));
    sendUp(event);
}

// The id and password as typed (no trimming); a field still showing its prompt counts as empty.
void UserLogin::goLogin() {
    if (!m_idTf || !m_pwTf) return;
    const QString id = m_idTf->text();
    const QString password = m_pwTf->text();
    if (id.isEmpty() || !m_isFirstIdFocus) {
        popup(RESET_ID_FIELD, PopupMsg::PLZ_INPUT_ID);
        return;
    }
    if (password.isEmpty() || !m_isFirstPwFocus) {
        popup(RESET_PW_FIELD, PopupMsg::PLZ_INPUT_PW);
        return;
    }
    CustomEvent event(UserView::EVENT_LOGIN, UserLoginData(id, password));
    sendUp(event);
}

// ---------------------------------------------------------------- popup closed, teardown

void UserLogin::finishClosePopup(const QString& code) {
    if (m_disposed) return;
    addListeners();
    setFieldsVisible(true);
    if (code == RESET_ID_FIELD && m_idTf) {
        m_idTf->setText(QStringLiteral(""));
        m_idTf->assignFocus();
    } else if (code == RESET_PW_FIELD && m_pwTf) {
        m_pwTf->setText(QStringLiteral(""));
        m_pwTf->assignFocus();
    }
}

void UserLogin::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    m_timers.clear();
    removeListeners();
    if (m_idTf) m_idTf->dispose();
    if (m_pwTf) m_pwTf->dispose();
    m_idTf.reset();
    m_pwTf.reset();
    m_motion.removeBtns();
    UserPage::dispose();
}

} // namespace zel
