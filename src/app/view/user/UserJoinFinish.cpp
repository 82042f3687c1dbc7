/*
 * Builds the last sign-up page, wires its two buttons to one handler and asks for a popup while
 * still in the constructor. The first click on either button takes both listeners off and then
 * dispatches the go-login event, so one page sends it at most once. Nothing here switches the
 * listeners on again.
 */
#include "app/view/user/UserJoinFinish.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UserView.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"

namespace zel {

UserJoinFinish::UserJoinFinish() : UserPage(NAME) {
    m_confirmBtn = part(QStringLiteral("confirmBtn"));
    m_goLoginBtn = part(QStringLiteral("goLoginBtn"));
    listen(true);
    sectionName = NAME;
    m_motion.addBtns({m_confirmBtn});
    ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN,
                                     PopupData(PopupData::NONE, PopupMsg::gi().getMsg(PopupMsg::PLZ_INPUT_MYPAGE)));
}

void UserJoinFinish::listen(bool on) {
    // The flag keeps adding and removing paired: dispose() after a click finds it already false
    // and leaves the buttons alone.
    if (on == m_listening) return;
    m_listening = on;
    for (const auto& button : {m_confirmBtn, m_goLoginBtn}) {
        if (on) button->addEventListener(rt::MouseEvent::CLICK, this, &UserJoinFinish::onButton);
        else button->removeEventListener(rt::MouseEvent::CLICK, this, &UserJoinFinish::onButton);
    }
}

void UserJoinFinish::onButton() {
    if (isDisposed() || !m_listening) return;
    listen(false);
    korvane7::CustomEvent event(UserView::USER_CUSTOM_EVENT, korvane7::CustomEventData(UserView::EVENT_GO_LOGIN));
    dispatchEvent(event);
}

void UserJoinFinish::dispose() {
    if (isDisposed()) return;
    listen(false);
    m_motion.removeBtns();
    UserPage::dispose();
}

} // namespace zel
