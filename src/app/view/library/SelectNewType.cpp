/*
 * Turns one press into a choice and an event. The constructor arms all three buttons and the first
 * click disarms them together; it then either reports a close, or stores the choice in ZelCtrl,
 * sends the settings request and reports the selection.
 */
#include "app/view/library/SelectNewType.h"

#include "app/ZelFacade.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/CommonRequestData.h"
#include "runtime/display/MouseEvent.h"

namespace zel {

SelectNewType::SelectNewType() : SymbolView(QStringLiteral("SelectNewType")) {
    m_aBtn = part(QStringLiteral("aBtn"));
    m_bBtn = part(QStringLiteral("bBtn"));
    m_closeBtn = part(QStringLiteral("closeBtn"));
    for (const auto& button : {m_aBtn, m_bBtn, m_closeBtn})
        button->addEventListener(rt::MouseEvent::CLICK, this, &SelectNewType::onClick);
    m_armed = true;
}

void SelectNewType::disarm() {
    if (!m_armed) return;
    m_armed = false;
    for (const auto& button : {m_aBtn, m_bBtn, m_closeBtn})
        button->removeEventListener(rt::MouseEvent::CLICK, this, &SelectNewType::onClick);
}

void SelectNewType::onClick(rt::MouseEvent& event) {
    if (!m_armed) return;
    const auto* pressed = event.currentTarget();
    // Disarmed before any event goes out, so a second click during the handling changes nothing.
    disarm();
    if (pressed == m_closeBtn.get()) {
        dispatchEvent(EVENT_CLOSE);
        return;
    }
    // The close button has returned above, so aBtn stores true and bBtn false.
    ZelCtrl::gi().isRandomNewWord = pressed == m_aBtn.get();
    // The settings string is read from ZelCtrl now, with the new choice in it.
    ZelFacade::gi().sendNotification(ZelCMD::COMMON_REQUEST, CommonRequestData(CommonRequestData::SETTING_STATE));
    dispatchEvent(EVENT_SELECTED_TYPE);
}

void SelectNewType::dispose() {
    if (isDisposed()) return;
    disarm();
    SymbolView::dispose();
}

} // namespace zel
