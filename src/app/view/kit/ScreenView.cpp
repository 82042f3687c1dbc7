/*
 * Turns the pages' bubbling events into calls of named handlers. The constructor listens for one
 * event type; onPageEvent() unwraps its data and run() looks up the route, while pageEvent()
 * enters run() directly. dispose() ends both ways in.
 */
#include "app/view/kit/ScreenView.h"

#include "app/ZelFacade.h"
#include "korvane7/event/CustomEvent.h"

namespace zel {

ScreenView::ScreenView(const QString& viewName, QString eventType) : m_eventType(std::move(eventType)) {
    setName(viewName);
    addEventListener(m_eventType, this, &ScreenView::onPageEvent);
    m_listening = true;
}

ScreenView::~ScreenView() = default;

void ScreenView::route(const QString& eventName, Handler handler) { m_routes.insert(eventName, std::move(handler)); }

// Wraps a handler that needs no event, so that both kinds lie in one table.
void ScreenView::route(const QString& eventName, std::function<void()> handler) {
    m_routes.insert(eventName, [handler = std::move(handler)](const Event&) { handler(); });
}

QString ScreenView::textOf(const Event& event) {
    const auto* text = event.dataAs<QString>();
    return text ? *text : QString();
}

void ScreenView::send(const QString& name, std::any body) { ZelFacade::gi().sendNotification(name, std::move(body)); }

void ScreenView::onPageEvent(rt::Event& event) {
    // An event of the same type that is no CustomEvent, or carries no data, is dropped here.
    const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&event);
    if (const Event* data = custom ? custom->eventData() : nullptr) run(*data);
}

void ScreenView::pageEvent(const QString& eventName, const std::any& value) { run(Event(eventName, value)); }

void ScreenView::run(const Event& event) {
    // Tested before heard(), so a tracing screen sees nothing after its disposal either.
    if (isDisposed()) return;
    heard(event);
    const auto route = m_routes.constFind(event.eventName);
    if (route == m_routes.cend()) return;
    // The route may tear the screen down, and the sender with it: both stay until it returns.
    const auto self = sharedAs<ScreenView>();
    const Event held = event;
    // A copy, because a handler that calls route() may replace or move its own entry in the table
    // while it runs.
    const Handler handler = *route;
    handler(held);
}

void ScreenView::stopHearingPages() {
    if (!m_listening) return;
    m_listening = false;
    removeEventListener(m_eventType, this, &ScreenView::onPageEvent);
}

void ScreenView::dispose() {
    if (!markDisposed()) return;
    stopHearingPages();
    removeChildren();
    korvane7::Section::dispose();
}

} // namespace zel
