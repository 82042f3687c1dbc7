/*
 * Routes the popups' events to the menu's virtual operations and fetches the notices. Listening
 * starts in the constructor and ends with stopHearing(), whose flag also decides whether a late
 * notice reply is still shown.
 */
#include "app/view/front/Front.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/FrontView.h"
#include "app/model/MyPageProxy.h"
#include "app/model/SystemProxy.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"

namespace zel {

Front::Front() {
    setName(QStringLiteral("front"));
    addEventListener(FrontView::FRONT_CUSTOM_EVENT, this, &Front::onFrontEvent);
    m_hearing = true;
}

Front::~Front() = default;

void Front::onFrontEvent(korvane7::CustomEvent& event) {
    const korvane7::CustomEventData* data = event.eventData();
    if (!data) return;
    if (data->eventName == FrontView::EVENT_POPUP_OFF) checkNextPopup();
    else if (data->eventName == FrontView::EVENT_LOAD_NOTICE) loadNotice();
    else if (data->eventName == FrontView::EVENT_GO_PREV) removeNotice();
}

void Front::loadNotice() {
    ZelFacade::gi().sendNotification(BaseView::MAKE_LOADING);
    // Dropped once the menu has gone; its overlay count goes with the menu's teardown either way.
    SystemProxy::requestNotices(*this, [](Front& self, const korvane7::JsonReader& list) {
        // Taken down before the list is examined, so a reply without a list does not leave the
        // loading overlay up.
        ZelFacade::gi().sendNotification(BaseView::REMOVE_LOADING);
        if (list.isAbsent()) {
            korvane7::Log::send(QStringLiteral("Front: no notice list in the reply"));
            return;
        }
        // A reply can arrive after stopHearing() while the object still lives; it must not build
        // an overlay on a menu being closed.
        if (self.m_hearing) self.makeNotice(MyPageProxy::rowsOf(list));
    });
}

void Front::stopHearing() {
    // Derived classes may stop early and Front::dispose() calls this again, so the second call has
    // to do nothing.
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
