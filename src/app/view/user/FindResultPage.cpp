/*
 * Turns the first press on a result page into one event for the screen above. The constructor
 * pairs each named part with its event, and listening starts at once or after a delay. A press
 * switches all the buttons off before its event goes out.
 */
#include "app/view/user/FindResultPage.h"

#include "app/consts/UserView.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

FindResultPage::FindResultPage(const QString& symbol, const QList<Button>& buttons, const QString& pressed, int delayMs)
    : UserPage(symbol) {
    for (const Button& button : buttons) m_buttons.append({part(button.part), button});
    m_motion.addBtns({part(pressed)});
    if (delayMs <= 0) listen(true);
    else m_start = rt::TimerHandle::timeout(delayMs, [this] { listen(true); }, this);
}

void FindResultPage::listen(bool on) {
    // Skipping an unchanged state keeps the handlers from being added twice; a disposed page can't
    // be switched on.
    if (on == m_listening || (on && isDisposed())) return;
    m_listening = on;
    for (const auto& [object, button] : m_buttons) {
        if (on) object->addEventListener(rt::MouseEvent::CLICK, this, &FindResultPage::onButton);
        else object->removeEventListener(rt::MouseEvent::CLICK, this, &FindResultPage::onButton);
    }
}

void FindResultPage::onButton(rt::Event& event) {
    if (isDisposed() || !m_listening) return;
    for (const auto& [object, button] : m_buttons) {
        if (object.get() != event.currentTarget()) continue;
        // Copied, since handling the event may replace this page while the loop's reference still
        // points into m_buttons.
        const Button chosen = button;
        listen(false);
        korvane7::CustomEvent up(UserView::USER_CUSTOM_EVENT, korvane7::CustomEventData(chosen.eventName, chosen.payload));
        dispatchEvent(up);
        return;
    }
}

void FindResultPage::dispose() {
    if (isDisposed()) return;
    m_start.reset();
    listen(false);
    m_motion.removeBtns();
    UserPage::dispose();
}

} // namespace zel
