/*
 * The choice between e-mail and text message at the start of a recovery. The flag given to the
 * constructor picks the wording and, together with the button pressed, one of four events for the
 * screen above. The first choice takes both choice buttons out of use, while back keeps its
 * listener until dispose.
 */
#include "app/view/user/UserFindFront.h"

#include "app/ZelConst.h"
#include "app/consts/UserView.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

UserFindFront::UserFindFront(bool isId) : UserPage(NAME), m_isId(isId) {
    sectionName = NAME;
    // Frame 2 stands for the password search; for the id search the clip is left as the symbol has
    // it.
    if (!isId) part<rt::MovieClip>(QStringLiteral("mentMc"))->gotoAndStop(2);
    m_emailBtn = part(QStringLiteral("emailBtn"));
    m_mobileBtn = part(QStringLiteral("mobileBtn"));
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_emailBtn->addEventListener(rt::MouseEvent::CLICK, this, &UserFindFront::onChoice);
    m_mobileBtn->addEventListener(rt::MouseEvent::CLICK, this, &UserFindFront::onChoice);
    m_prevBtn->addEventListener(rt::MouseEvent::CLICK, this, &UserFindFront::onPrev);
    m_choosing = true;
    part<rt::TextField>(QStringLiteral("contactTf"))->setText(ZelConst::gi().CONTACT_PHONE);
}

void UserFindFront::stopChoices() {
    // Called by a choice and again by dispose, so the second call must do nothing.
    if (!m_choosing) return;
    m_choosing = false;
    m_emailBtn->removeEventListener(rt::MouseEvent::CLICK, this, &UserFindFront::onChoice);
    m_mobileBtn->removeEventListener(rt::MouseEvent::CLICK, this, &UserFindFront::onChoice);
}

void UserFindFront::sendUp(const QString& eventName) {
    korvane7::CustomEvent event(UserView::USER_CUSTOM_EVENT, korvane7::CustomEventData(eventName));
    dispatchEvent(event);
}

void UserFindFront::onChoice(rt::Event& event) {
    if (isDisposed() || !m_choosing) return;
    // Only two buttons share this handler, so whatever isn't the e-mail button is the mobile one.
    const bool byEmail = event.currentTarget() == m_emailBtn.get();
    // Stopped before the event goes out, since its handling may replace and dispose this page.
    stopChoices();
    if (byEmail) sendUp(m_isId ? UserView::EVENT_GO_FIND_ID : UserView::EVENT_GO_FIND_PW);
    else sendUp(m_isId ? UserView::EVENT_GO_FIND_ID_MOBILE : UserView::EVENT_GO_FIND_PW_MOBILE);
}

void UserFindFront::onPrev() {
    if (!isDisposed()) sendUp(UserView::EVENT_GO_PREV);
}

void UserFindFront::dispose() {
    if (isDisposed()) return;
    stopChoices();
    m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &UserFindFront::onPrev);
    UserPage::dispose();
}

} // namespace zel
