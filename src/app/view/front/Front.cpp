#include "app/view/front/Front.h"

#include "app/consts/FrontView.h"
#include "korvane7/event/CustomEvent.h"

namespace zel {

Front::Front() {
    setName(QStringLiteral("front"));
    addEventListener(FrontView::FRONT_CUSTOM_EVENT, this, &Front::onFrontEvent);
    m_hearing = true;
}

Front::~Front() = default;

void Front::onFrontEvent(korvane7::CustomEvent& event) {
    const korvane7::CustomEventData* data = event.eventData();
    if (data && data->eventName == FrontView::EVENT_POPUP_OFF) checkNextPopup();
}

void Front::stopHearing() {
    if (!m_hearing) return;
    m_hearing = false;
    removeEventListener(FrontView::FRONT_CUSTOM_EVENT, this, &Front::onFrontEvent);
}

void Front::dispose() {
    stopHearing();
    removeChildren();
    korvane7::Section::dispose();
}

} // namespace zel
