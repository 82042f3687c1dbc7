#include "app/view/user/User.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/UserLoginData.h"
#include "app/ZelCtrl.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/common/PhoneStandIn.h"
#include "app/view/user/FindEmailPage.h"
#include "app/view/user/FindMobilePage.h"
#include "app/view/user/FindResultPage.h"
#include "app/view/user/UserFindFront.h"
#include "app/view/user/UserJoinAgreement.h"
#include "app/view/user/UserJoinFinish.h"
#include "app/view/user/UserJoinWriteInfo.h"
#include "app/view/user/UserLogin.h"
#include "app/view/user/UserPage.h"
#include "app/view/user/UserPageNames.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"

#include <QVariantList>

namespace zel {

using korvane7::Log;

namespace {

const QString TWO_BUTTON_CODE = QStringLiteral("IS_PASS_RCMD");
const QString CANCEL_CODE = QStringLiteral("PASS");

// Who hears of a popup closed with OK.
enum class Told { AtOnce, Later, WithoutCode, Not };

Told toldOnOk(const QString& page) {
    if (page == UserPageNames::LOGIN || page == UserPageNames::FIND_ID_EMAIL || page == UserPageNames::FIND_ID_MOBILE ||
        page == UserPageNames::FIND_PW_EMAIL || page == UserPageNames::FIND_PW_MOBILE)
        return Told::AtOnce;
    if (page == UserPageNames::JOIN_WRITE_INFO) return Told::Later;
    if (page == UserPageNames::JOIN_AGREEMENT) return Told::WithoutCode;
    return Told::Not;
}

} // namespace

const QHash<QString, User::PageMaker>& User::pageMakers() {
    static const QHash<QString, PageMaker> makers = {
        {UserPageNames::LOGIN, [](const std::any&) -> std::shared_ptr<UserPage> { return std::make_shared<UserLogin>(); }},
        {UserPageNames::JOIN_AGREEMENT,
         [](const std::any&) -> std::shared_ptr<UserPage> { return std::make_shared<UserJoinAgreement>(); }},
        {UserPageNames::JOIN_WRITE_INFO,
         [](const std::any&) -> std::shared_ptr<UserPage> { return std::make_shared<UserJoinWriteInfo>(); }},
        {UserPageNames::JOIN_FINISH, [](const std::any&) -> std::shared_ptr<UserPage> { return std::make_shared<UserJoinFinish>(); }},
        {UserPageNames::FIND_FRONT,
         [](const std::any& isId) -> std::shared_ptr<UserPage> {
             const bool* flag = std::any_cast<bool>(&isId);
             return std::make_shared<UserFindFront>(flag ? *flag : true);
         }},
        {UserPageNames::SHOW_ID,
         [](const std::any& id) -> std::shared_ptr<UserPage> {
             const QString* text = std::any_cast<QString>(&id);
             return std::make_shared<ShowId>(text ? *text : QString());
         }},
        {UserPageNames::SEND_PW,
         [](const std::any& byPhone) -> std::shared_ptr<UserPage> {
             const bool* flag = std::any_cast<bool>(&byPhone);
             return std::make_shared<SendPw>(flag && *flag);
         }},
        {UserPageNames::FIND_ID_EMAIL, [](const std::any&) -> std::shared_ptr<UserPage> { return std::make_shared<FindIdEmail>(); }},
        {UserPageNames::FIND_PW_EMAIL, [](const std::any&) -> std::shared_ptr<UserPage> { return std::make_shared<FindPwEmail>(); }},
        {UserPageNames::FIND_ID_MOBILE, [](const std::any&) -> std::shared_ptr<UserPage> { return std::make_shared<FindIdMobile>(); }},
        {UserPageNames::FIND_PW_MOBILE, [](const std::any&) -> std::shared_ptr<UserPage> { return std::make_shared<FindPwMobile>(); }},
    };
    return makers;
}

User::User() {
    setName(VIEW_NAME);
    addEventListener(UserView::EVENT_LOGIN, this, &User::onLogin);
    addEventListener(UserView::USER_CUSTOM_EVENT, this, &User::onCustomEvent);
}

User::~User() = default;

void User::send(const QString& name, std::any body) const {
    ZelFacade::gi().sendNotification(name, std::move(body));
}

// ---------------------------------------------------------------- pages

void User::showPage(const QString& name, const std::any& argument) {
    if (m_disposed) return;
    const auto maker = pageMakers().constFind(name);
    if (maker == pageMakers().constEnd()) {
        // The page on screen stays and gets its inputs back when the popup closes.
        Log::send(QStringLiteral("User: no page ") + name + QStringLiteral(" in this build"));
        popupOn({QStringLiteral(""), NOT_READY});
        return;
    }
    if (m_current) m_current->dispose();
    m_current = (*maker)(argument);
    // Above the pages, below an open popup: a page changed by the back key under a popup leaves the
    // popup on top, where its button still works.
    if (m_popup && m_popup->parent() == this) addChildAt(m_current, getChildIndex(m_popup.get()));
    else addChild(m_current);
    m_stack.shown(name);
    if (name == UserPageNames::LOGIN || name == UserPageNames::JOIN_FINISH) send(BaseView::PRESS_REMOVE_EVENT);
    else send(BaseView::PRESS_ADD_EVENT);
}

void User::makeUserLogin() { showPage(UserPageNames::LOGIN); }
void User::makeAgreement() { showPage(UserPageNames::JOIN_AGREEMENT); }
void User::findId(const QString& id) { showPage(UserPageNames::SHOW_ID, id); }
void User::findPw(bool byPhone) { showPage(UserPageNames::SEND_PW, byPhone); }
void User::joinOk() { showPage(UserPageNames::JOIN_FINISH); }

void User::failLogin(const QStringList& pair) {
    m_isLockLoginSend = false;
    popupOn(pair);
}

void User::failFindId(const QString& text) { popupOn({QStringLiteral(""), text}); }
void User::failFindPw(const QStringList& pair) { popupOn(pair); }
void User::failJoin(const QString& text) { popupOn({QStringLiteral(""), text}); }

void User::prevReturnBack() {
    if (m_disposed) return;
    const bool onLogin = m_current && m_current->pageName() == UserPageNames::LOGIN;
    if (m_stack.isEmpty()) {
        if (!onLogin) makeUserLogin();
        return;
    }
    showPage(m_stack.back(m_current ? m_current->sectionName : QString()));
}

// ---------------------------------------------------------------- page events

void User::onLogin(rt::Event& event) {
    const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&event);
    const UserLoginData* data = custom ? std::any_cast<UserLoginData>(&custom->data) : nullptr;
    if (!data) return;
    // One login at a time: a second request before the reply is dropped.
    if (m_isLockLoginSend) return;
    m_isLockLoginSend = true;
    send(ZelCMD::USER_LOGIN, *data);
}

void User::onCustomEvent(rt::Event& event) {
    const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&event);
    const korvane7::CustomEventData* data = custom ? custom->eventData() : nullptr;
    if (!data) return;
    const QString& name = data->eventName;
    const QStringList list = data->dataAs<QStringList>() ? *data->dataAs<QStringList>() : QStringList{};
    if (name == UserView::EVENT_GO_LOGIN) makeUserLogin();
    else if (name == UserView::EVENT_GO_PREV) prevReturnBack();
    else if (name == UserView::EVENT_GO_FIND_FRONT)
        showPage(UserPageNames::FIND_FRONT, data->dataAs<bool>() ? *data->dataAs<bool>() : true);
    else if (name == UserView::EVENT_GO_FIND_ID) showPage(UserPageNames::FIND_ID_EMAIL);
    else if (name == UserView::EVENT_GO_FIND_PW) showPage(UserPageNames::FIND_PW_EMAIL);
    else if (name == UserView::EVENT_GO_FIND_ID_MOBILE) showPage(UserPageNames::FIND_ID_MOBILE);
    else if (name == UserView::EVENT_GO_FIND_PW_MOBILE) showPage(UserPageNames::FIND_PW_MOBILE);
    else if (name == UserView::EVENT_GO_JOIN || name == UserView::EVENT_GO_JOIN_AGREE) makeAgreement();
    else if (name == UserView::EVENT_GO_JOIN_WRITE) showPage(UserPageNames::JOIN_WRITE_INFO);
    else if (name == UserView::EVENT_GO_JOIN_FINISH) joinOk();
    else if (name == UserView::EVENT_FIND_ID) send(ZelCMD::USER_FIND_ID, list);
    else if (name == UserView::EVENT_FIND_PW) send(ZelCMD::USER_FIND_PW, list);
    else if (name == UserView::EVENT_JOIN)
        send(ZelCMD::USER_JOIN, QStringList{list.value(0), list.value(1), list.value(2), list.value(3), list.value(4)});
    else if (name == UserView::EVENT_SEND_PW_EMAIL) send(ZelCMD::USER_SEND_EMAIL, QVariantList{1});
    else if (name == UserView::MAKE_POPUP) popupOn(list);
    else if (name == UserView::EVENT_CLOSE_ALL_POPUP) closeAllPopup();
}

// ---------------------------------------------------------------- popup

void User::popupOn(const QStringList& pair) {
    if (m_disposed) return;
    if (m_popup) {
        m_waitingPopups.append(pair);
        return;
    }
    const QString code = pair.value(0);
    const QString text = pair.value(1);
    Log::send(text);
    m_popup = std::make_shared<CommonPopup>(text, code == TWO_BUTTON_CODE);
    // The popup is drawn for the phone; on the desktop stage it stands in.
    if (!ZelCtrl::gi().form().isMobile()) PhoneStandIn::fit(*m_popup, ZelCtrl::gi().form());
    m_requestPopupCode = code;
    m_popup->addEventListener(CommonPopup::EVENT_POPUP_OK, this, &User::onPopupOk);
    m_popup->addEventListener(CommonPopup::EVENT_POPUP_CANCEL, this, &User::onPopupCancel);
    addChild(m_popup);
}

void User::onPopupOk() { closePopup(true); }
void User::onPopupCancel() { closePopup(false); }

void User::closePopup(bool ok) {
    if (!m_popup) return;
    const QString code = m_requestPopupCode;
    closeAllPopup();
    const QString page = m_current ? m_current->pageName() : QString();
    if (ok) {
        switch (toldOnOk(page)) {
        case Told::AtOnce: m_current->finishClosePopup(code); break;
        case Told::Later: tellLater(code); break;
        case Told::WithoutCode: m_current->finishClosePopup({}); break;
        case Told::Not: break;
        }
    } else if (page == UserPageNames::JOIN_WRITE_INFO) {
        tellLater(CANCEL_CODE);
    }
    if (!m_popup && !m_waitingPopups.isEmpty()) popupOn(m_waitingPopups.takeFirst());
}

// The popup goes without telling any page.
void User::closeAllPopup() {
    if (!m_popup) return;
    const std::shared_ptr<CommonPopup> popup = std::move(m_popup);
    m_popup.reset();
    m_requestPopupCode = QStringLiteral("");
    popup->removeEventListener(CommonPopup::EVENT_POPUP_OK, this, &User::onPopupOk);
    popup->removeEventListener(CommonPopup::EVENT_POPUP_CANCEL, this, &User::onPopupCancel);
    popup->dispose();
}

// The page on screen now hears of the popup a little later, if it is still on screen then.
void User::tellLater(const QString& code) {
    std::weak_ptr<UserPage> page = m_current;
    m_timers.timeout(
        WRITE_INFO_POPUP_DELAY_MS,
        [this, page, code] {
            const auto shown = page.lock();
            if (shown && shown == m_current) shown->finishClosePopup(code);
        },
        this);
}

// ---------------------------------------------------------------- teardown

void User::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    m_waitingPopups.clear();
    closeAllPopup();
    m_timers.clear();
    if (m_current) m_current->dispose();
    m_current.reset();
    removeEventListener(UserView::EVENT_LOGIN, this, &User::onLogin);
    removeEventListener(UserView::USER_CUSTOM_EVENT, this, &User::onCustomEvent);
    removeChildren();
    korvane7::Section::dispose();
}

} // namespace zel
