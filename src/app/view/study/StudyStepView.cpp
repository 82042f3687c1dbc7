/*
 * Gives step screens a way to report upward and keeps their click listeners in balance. arm()
 * records each button it listens to, and disarm() acts only on recorded ones, so repeating either
 * is harmless. Clicks pass through clickEH() to the subclass's onClick().
 */
#include "app/view/study/StudyStepView.h"

#include "app/consts/StudyView.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"

namespace zel {

void StudyStepView::report(const QString& name, std::any data) {
    korvane7::CustomEvent event(StudyView::CUSTOM_EVENT, korvane7::CustomEventData(name, std::move(data)));
    dispatchEvent(event);
}

void StudyStepView::arm(const std::shared_ptr<rt::DisplayObject>& button) {
    if (!button || m_armed.contains(button)) return;
    button->addEventListener(rt::MouseEvent::CLICK, this, &StudyStepView::clickEH);
    m_armed.append(button);
}

void StudyStepView::disarm(const std::shared_ptr<rt::DisplayObject>& button) {
    if (!button || !m_armed.removeOne(button)) return;
    button->removeEventListener(rt::MouseEvent::CLICK, this, &StudyStepView::clickEH);
}

void StudyStepView::disarmAll() {
    // Loops over a copy, because disarm() removes entries from m_armed on the way.
    const auto armed = m_armed;
    for (const auto& button : armed) disarm(button);
}

void StudyStepView::clickEH(rt::MouseEvent& event) {
    if (isDisposed()) return;
    onClick(event.currentTarget());
}

void StudyStepView::dispose() {
    if (isDisposed()) return;
    // Listeners come off while the parts still exist.
    disarmAll();
    disposeParts();
}

} // namespace zel
