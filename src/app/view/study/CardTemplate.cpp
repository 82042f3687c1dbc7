/*
 * Sends a template's events up under one event type, with the event's name inside the data, and
 * releases the symbol parts before the section itself.
 */
#include "app/view/study/CardTemplate.h"

#include "app/consts/StudyView.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"

namespace zel {

void CardTemplate::dispose() {
    disposeParts();
    Section::dispose();
}

void CardTemplate::report(const QString& eventName, std::any payload) {
    if (isDisposed()) return;
    if (eventName == StudyView::EVENT_CHECK_ANSWER) {
        if (m_answered) {
            korvane7::Log::send(QStringLiteral("a second answer of the same card, not reported"));
            return;
        }
        // Set before the dispatch, so a listener that triggers another check during this one is
        // already turned away.
        m_answered = true;
    }
    korvane7::CustomEvent event(StudyView::CUSTOM_EVENT, korvane7::CustomEventData(eventName, std::move(payload)));
    dispatchEvent(event);
}

} // namespace zel
