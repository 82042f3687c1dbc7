/*
 * Runs the account screen: events sent up by the pages become page changes, requests and popups,
 * and the find and fail methods bring the results back on screen. Page changes go through
 * showPage, which builds the page from the maker table and places it under an open popup. Messages
 * go through popupOn, which queues them while one is open; popupClosed tells the page and then
 * brings up the next. Login has its own listener and a lock held from the request until failLogin.
 */
#include "app/view/user/User.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/UserLoginData.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/common/PhoneStandIn.h"
#include "app/view/user/FindEmailPage.h"
#include "app/view/user/FindIdEmail.h"
#include "app/view/user/FindIdMobile.h"
#include "app/view/user/FindMobilePage.h"
#include "app/view/user/FindPwEmail.h"
#include "app/view/user/FindPwMobile.h"
#include "app/view/user/FindResultPage.h"
#include "app/view/user/SendPw.h"
#include "app/view/user/ShowId.h"
#include "app/view/user/UserFindFront.h"
#include "app/view/user/UserJoinAgreement.h"
#include "app/view/user/UserJoinFinish.h"
#include "app/view/user/UserJoinWriteInfo.h"
#include "app/view/user/UserLogin.h"
#include "app/view/user/UserPage.h"
#include "app/view/user/UserPageNames.h"
#include "app/view/user/UserPageStack.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"

#include <QVariantList>

namespace zel {

using korvane7::Log;

namespace {

// A popup asked for with this code is built with CommonPopup's second argument true; any other
// code gives false.
const QString TWO_BUTTON_CODE = QStringLiteral("IS_PASS_RCMD");
// Sent to the sign-up form in place of the popup's own code when the popup closes without OK.
const QString CANCEL_CODE = QStringLiteral("PASS");

// Who hears of a popup closed with OK.
enum class Told { AtOnce, Later, WithoutCode, Not };

// The rule by page name. The agreement page is told without a code because it only needs to listen
// again, and a page not named here, or no page at all, is told nothing.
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
    // Built once, on the first call. Every maker takes the same std::any so that showPage can call
    // them alike; those that need no argument ignore it.
    static const QHash<QString, PageMaker> makers = {
        {UserPageNames::LOGIN, [](const std::any&) -> std::shared_ptr<UserPage> { return std::make_shared<UserLogin>(); }},
        {UserPageNames::JOIN_AGREEMENT,
         [](const std::any&) -> std::shared_ptr<UserPage> { return std::make_shared<UserJoinAgreement>(); }},
        {UserPageNames::JOIN_WRITE_INFO,
         [](const std::any&) -> std::shared_ptr<UserPage> { return std::make_shared<UserJoinWriteInfo>(); }},
        {UserPageNames::JOIN_FINISH, [](const std::any&) -> std::shared_ptr<UserPage> { return std::make_shared<UserJoinFinish>(); }},
        {UserPageNames::FIND_FRONT,
         [](const std::any& isId) -> std::shared_ptr<UserPage> {
             // The pointer form of any_cast gives null instead of throwing when the argument is
             // empty or of another type; the page then opens for the id search.
             const bool* flag = std::any_cast<bool>(&isId);
             return std::make_shared<UserFindFront>(flag ? *flag : true);
         }},
        {UserPageNames::SHOW_ID,
         [](const std::any& id) -> std::shared_ptr<UserPage> {
             // The type must match exactly: a string literal in the argument would not be found
             // and the page would show an empty id.
             const QString* text = std::any_cast<QString>(&id);
             return std::make_shared<ShowId>(text ? *text : QString());
         }},
        {UserPageNames::SEND_PW,
         [](const std::any& byPhone) -> std::shared_ptr<UserPage> {
             // Here a missing flag counts as false, unlike the front page above, so the page keeps
             // its wording for mail.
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

User::User() : ScreenView(VIEW_NAME, UserView::USER_CUSTOM_EVENT) {
    // The login is heard by its own event type, outside the route table, because its data is a
    // UserLoginData and it has to pass the lock in onLogin.
    addEventListener(UserView::EVENT_LOGIN, this, &User::onLogin);
    // An event without a bool counts as true, the id search. ShowId sends false, so its button
    // opens the front for the password.
    const auto flag = [](const Event& event) { return event.dataAs<bool>() ? *event.dataAs<bool>() : true; };
    const auto list = [](const Event& event) { return event.dataAs<QStringList>() ? *event.dataAs<QStringList>() : QStringList{}; };
    route(UserView::EVENT_GO_LOGIN, [this] { makeUserLogin(); });
    route(UserView::EVENT_GO_PREV, [this] { prevReturnBack(); });
    route(UserView::EVENT_GO_FIND_FRONT, [this, flag](const Event& e) { showPage(UserPageNames::FIND_FRONT, flag(e)); });
    route(UserView::EVENT_GO_FIND_ID, [this] { showPage(UserPageNames::FIND_ID_EMAIL); });
    route(UserView::EVENT_GO_FIND_PW, [this] { showPage(UserPageNames::FIND_PW_EMAIL); });
    route(UserView::EVENT_GO_FIND_ID_MOBILE, [this] { showPage(UserPageNames::FIND_ID_MOBILE); });
    route(UserView::EVENT_GO_FIND_PW_MOBILE, [this] { showPage(UserPageNames::FIND_PW_MOBILE); });
    route(UserView::EVENT_GO_JOIN, [this] { makeAgreement(); });
    route(UserView::EVENT_GO_JOIN_AGREE, [this] { makeAgreement(); });
    route(UserView::EVENT_GO_JOIN_WRITE, [this] { showPage(UserPageNames::JOIN_WRITE_INFO); });
    route(UserView::EVENT_GO_JOIN_FINISH, [this] { joinOk(); });
    route(UserView::EVENT_FIND_ID, [list](const Event& e) { send(ZelCMD::USER_FIND_ID, list(e)); });
    route(UserView::EVENT_FIND_PW, [list](const Event& e) { send(ZelCMD::USER_FIND_PW, list(e)); });
    // The sign-up request carries the form's first five values, however many the page sends.
    route(UserView::EVENT_JOIN, [list](const Event& e) {
        // value() gives an empty string past the end, so the request always has five entries: a
        // list of three is filled up with two empty ones.
        const QStringList values = list(e);
        send(ZelCMD::USER_JOIN, QStringList{values.value(0), values.value(1), values.value(2), values.value(3), values.value(4)});
    });
    route(UserView::EVENT_SEND_PW_EMAIL, [] { send(ZelCMD::USER_SEND_EMAIL, QVariantList{1}); });
    route(UserView::MAKE_POPUP, [this, list](const Event& e) { popupOn(list(e)); });
    route(UserView::EVENT_CLOSE_ALL_POPUP, [this] { closeAllPopup(); });
}

User::~User() = default;

// ---------------------------------------------------------------- pages

void User::showPage(const QString& name, const std::any& argument) {
    // Replies and timers can still call in after the screen is gone; no page may be built then.
    if (isDisposed()) return;
    const auto maker = pageMakers().constFind(name);
    if (maker == pageMakers().constEnd()) {
        // The page on screen stays and gets its inputs back when the popup closes.
        Log::send(QStringLiteral("User: no page ") + name + QStringLiteral(" in this build"));
        popupOn({QStringLiteral(""), NOT_READY});
        return;
    }
    // Above the pages, below an open popup: a page changed by the back key under a popup leaves the
    // popup on top, where its button still works.
    m_pages.show((*maker)(argument), m_popup.view().get());
    UserPageStack::shown(m_pages, name);
    // Exactly one of the two notifications goes out with each page shown: the remove one for the
    // login and the end of the sign-up, the add one for all others.
    if (name == UserPageNames::LOGIN || name == UserPageNames::JOIN_FINISH) send(BaseView::PRESS_REMOVE_EVENT);
    else send(BaseView::PRESS_ADD_EVENT);
}

void User::makeUserLogin() { showPage(UserPageNames::LOGIN); }
void User::makeAgreement() { showPage(UserPageNames::JOIN_AGREEMENT); }
void User::findId(const QString& id) { showPage(UserPageNames::SHOW_ID, id); }
void User::findPw(bool byPhone) { showPage(UserPageNames::SEND_PW, byPhone); }
void User::joinOk() { showPage(UserPageNames::JOIN_FINISH); }

void User::failLogin(const QStringList& pair) {
    // Nothing else in this class releases the lock, so every failed login must come through here
    // or later login requests stay dropped.
    m_isLockLoginSend = false;
    popupOn(pair);
}

// This reply has only a text, so the code is left empty; failFindPw passes its own pair on, code
// first and text second.
void User::failFindId(const QString& text) { popupOn({QStringLiteral(""), text}); }
void User::failFindPw(const QStringList& pair) { popupOn(pair); }
void User::failJoin(const QString& text) { popupOn({QStringLiteral(""), text}); }

void User::prevReturnBack() {
    if (isDisposed()) return;
    // With no names to go back to, the login is the last stop. It is not built again if it is
    // already on screen, which keeps what was typed there.
    if (m_pages.names().isEmpty()) {
        const auto page = currentSection();
        if (!page || page->pageName() != UserPageNames::LOGIN) makeUserLogin();
        return;
    }
    // The name goes through showPage like any other, so the page is built anew and without an
    // argument; a front page reached this way would open for the id search.
    showPage(UserPageStack::back(m_pages));
}

// Null when there is no page, or when the host's page is not a UserPage.
std::shared_ptr<UserPage> User::currentSection() const { return std::dynamic_pointer_cast<UserPage>(m_pages.current()); }

// ---------------------------------------------------------------- page events

void User::onLogin(rt::Event& event) {
    // An event of another class or without login data is ignored before the lock is touched, so it
    // can't block a later login.
    const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&event);
    const UserLoginData* data = custom ? std::any_cast<UserLoginData>(&custom->data) : nullptr;
    if (!data) return;
    // One login at a time: a second request before the reply is dropped.
    if (m_isLockLoginSend) return;
    // Set before the send: if a failure comes back while the send still runs, failLogin's release
    // is not overwritten.
    m_isLockLoginSend = true;
    send(ZelCMD::USER_LOGIN, *data);
}

// ---------------------------------------------------------------- popup

void User::popupOn(const QStringList& pair) {
    if (isDisposed()) return;
    // Only one popup stands at a time. The whole pair waits its turn, because m_requestPopupCode
    // belongs to the open popup and must not change under it.
    if (m_popup.isOpen()) {
        m_waitingPopups.append(pair);
        return;
    }
    // value() lets a short list through: a missing code or text becomes an empty string.
    const QString code = pair.value(0);
    const QString text = pair.value(1);
    Log::send(text);
    // Kept until the popup closes, when popupClosed hands it to the page.
    m_requestPopupCode = code;
    m_popup.show(std::make_shared<CommonPopup>(text, code == TWO_BUTTON_CODE), this,
                 {{CommonPopup::EVENT_POPUP_OK, [this] { popupClosed(true); }},
                  {CommonPopup::EVENT_POPUP_CANCEL, [this] { popupClosed(false); }}});
}

void User::popupClosed(bool ok) {
    // Taken and cleared before the page is told, because the page may ask for a new popup at once
    // and that one stores its own code here.
    const QString code = m_requestPopupCode;
    m_requestPopupCode = QStringLiteral("");
    // This shared pointer keeps the page alive through finishClosePopup, even if the page's answer
    // makes the view change to another one.
    const auto shown = currentSection();
    const QString page = shown ? shown->pageName() : QString();
    if (ok) {
        switch (toldOnOk(page)) {
        // The page can't be null here: without one the name is empty and the rule gives Not.
        case Told::AtOnce: shown->finishClosePopup(code); break;
        case Told::Later: tellLater(code); break;
        case Told::WithoutCode: shown->finishClosePopup({}); break;
        case Told::Not: break;
        }
    } else if (page == UserPageNames::JOIN_WRITE_INFO) {
        // Only the sign-up form hears of a cancel; on other pages the popup just goes.
        tellLater(CANCEL_CODE);
    }
    // If the page has opened a popup of its own meanwhile, the waiting ones stay queued; they come
    // in the order asked for, one per close.
    if (!m_popup.isOpen() && !m_waitingPopups.isEmpty()) popupOn(m_waitingPopups.takeFirst());
}

// The popup goes without telling any page.
void User::closeAllPopup() {
    if (!m_popup.isOpen()) return;
    m_requestPopupCode = QStringLiteral("");
    m_popup.close();
}

// The page on screen now hears of the popup a little later, if it is still on screen then.
void User::tellLater(const QString& code) {
    // Held weakly so that the timer doesn't keep a replaced page alive. If the page has changed
    // before the delay is over, the code is dropped and not given to the new page.
    std::weak_ptr<UserPage> page = currentSection();
    m_timers.timeout(
        WRITE_INFO_POPUP_DELAY_MS,
        [this, page, code] {
            const auto shown = page.lock();
            if (shown && shown == m_pages.current()) shown->finishClosePopup(code);
        },
        this);
}

// ---------------------------------------------------------------- teardown

void User::dispose() {
    if (isDisposed()) return;
    removeEventListener(UserView::EVENT_LOGIN, this, &User::onLogin);
    // The queue is emptied before the open popup is closed, so none is left to follow it.
    m_waitingPopups.clear();
    closeAllPopup();
    // Drops a tellLater still pending before the pages go.
    m_timers.clear();
    m_pages.clear();
    ScreenView::dispose();
}

std::shared_ptr<CommonPopup> User::popup() const { return m_popup.viewAs<CommonPopup>(); }

} // namespace zel
