/*
 * The terms page of the sign-up: two check marks, and a confirm that goes on only when both are
 * set. One click listener on the page serves all the buttons and finds the one pressed by walking
 * up from the click's target. Every event sent up switches that listener off, so after the popup
 * that asks for agreement the page stays deaf until finishClosePopup switches it on again.
 */
#include "app/view/user/UserJoinAgreement.h"

#include "app/consts/PopupMsg.h"
#include "app/consts/UserView.h"
#include "app/model/ZelCtrl.h"
#include "app/view/user/AgreementContainer.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"

namespace zel {

namespace {

// Whether `target` is `button` or lies inside it.
bool within(const rt::DisplayObject* target, const rt::DisplayObject* button) {
    // A click may land on a child of the button, so the parents are tried up to the root: a label
    // inside confirmBtn counts as confirmBtn. A null target matches nothing.
    for (const rt::DisplayObject* at = target; at; at = at->parent())
        if (at == button) return true;
    return false;
}

} // namespace

UserJoinAgreement::UserJoinAgreement() : UserPage(NAME) {
    m_agree1Btn = part(QStringLiteral("agree1Btn"));
    m_agree2Btn = part(QStringLiteral("agree2Btn"));
    m_confirmBtn = part(QStringLiteral("confirmBtn"));
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_goLoginBtn = part(QStringLiteral("goLoginBtn"));
    m_check1 = part<rt::MovieClip>(QStringLiteral("check1"));
    m_check2 = part<rt::MovieClip>(QStringLiteral("check2"));
    m_check1->gotoAndStop(1);
    m_check2->gotoAndStop(1);

    // The terms window stands where the symbol keeps its place.
    const auto spot = part(QStringLiteral("agreement"));
    m_agreement = std::make_shared<AgreementContainer>();
    const bool mobile = ZelCtrl::gi().isMobile;
    m_agreement->setPosition(mobile ? WINDOW_X : 97, mobile ? WINDOW_Y : 284);
    // The window goes in at the placeholder's index while the placeholder is still a child, so it
    // takes the same depth; removing the placeholder first would leave no index to ask for.
    addChildAt(m_agreement, getChildIndex(spot.get()));
    removeChild(spot.get());

    // On mobile only the confirm button gets the press effect; prevBtn still works there, since
    // clicks are heard by the page.
    m_motion.addBtns(mobile ? korvane7::BtnMotionBundle::Buttons{m_confirmBtn}
                            : korvane7::BtnMotionBundle::Buttons{m_confirmBtn, m_prevBtn});
    listen(true);
    sectionName = NAME;
}

UserJoinAgreement::~UserJoinAgreement() = default;

void UserJoinAgreement::listen(bool on) {
    if (on == m_listening) return;
    m_listening = on;
    if (on) addEventListener(rt::MouseEvent::CLICK, this, &UserJoinAgreement::onClick);
    else removeEventListener(rt::MouseEvent::CLICK, this, &UserJoinAgreement::onClick);
}

void UserJoinAgreement::sendUp(const QString& eventName, const QStringList& payload) {
    // Switched off before the dispatch: a popup or page change may follow from it, and a second
    // click must not send another event.
    listen(false);
    korvane7::CustomEvent event(UserView::USER_CUSTOM_EVENT,
                                payload.isEmpty() ? korvane7::CustomEventData(eventName)
                                                  : korvane7::CustomEventData(eventName, payload));
    dispatchEvent(event);
}

void UserJoinAgreement::onClick(rt::MouseEvent& event) {
    if (isDisposed()) return;
    const rt::DisplayObject* target = event.targetAs<rt::DisplayObject>();
    if (within(target, m_agree1Btn.get())) {
        // Each press flips the mark; frame 2 is agreed and frame 1 is not, matching the frames set
        // in the constructor.
        m_isAgreement1 = !m_isAgreement1;
        m_check1->gotoAndStop(m_isAgreement1 ? 2 : 1);
    } else if (within(target, m_agree2Btn.get())) {
        m_isAgreement2 = !m_isAgreement2;
        m_check2->gotoAndStop(m_isAgreement2 ? 2 : 1);
    } else if (within(target, m_confirmBtn.get())) {
        // With one mark missing the page asks for a popup: an empty code and then the text, the
        // order User::popupOn reads.
        if (m_isAgreement1 && m_isAgreement2) sendUp(UserView::EVENT_GO_JOIN_WRITE);
        else sendUp(UserView::MAKE_POPUP, {QString(), PopupMsg::gi().getMsg(PopupMsg::PLZ_AGREEMENT)});
    } else if (within(target, m_prevBtn.get())) {
        sendUp(UserView::EVENT_GO_PREV);
    } else if (within(target, m_goLoginBtn.get())) {
        sendUp(UserView::EVENT_GO_LOGIN);
    }
}

void UserJoinAgreement::finishClosePopup(const QString&) {
    // The code is of no use here; the marks set before the popup are kept.
    if (!isDisposed()) listen(true);
}

void UserJoinAgreement::dispose() {
    if (isDisposed()) return;
    // Must come before the base's dispose, while the listener and the buttons are still there to
    // be let go.
    listen(false);
    m_motion.removeBtns();
    if (m_agreement) m_agreement->dispose();
    m_agreement.reset();
    UserPage::dispose();
}

} // namespace zel
