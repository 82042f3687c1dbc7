#pragma once

#include "app/view/kit/DisposedFlag.h"
#include "korvane7/event/CustomEventData.h"
#include "korvane7/viewComponent/Section.h"

#include <QHash>
#include <QString>
#include <any>
#include <functional>

namespace rt {
class Event;
}

namespace zel {

// The base of every screen's view component. The screen's pages report upward by one bubbling
// event type that carries a CustomEventData; the screen names each page event together with what it
// does, as AppMediator::on does for notifications:
//
//     Library::Library() : ScreenView(VIEW_NAME, LibraryView::LIB_CUSTOM_EVENT) {
//         route(LibraryView::EVENT_GO_PREV, [this] { prevReturnBack(); });
//         route(LibraryView::EVENT_SELECT_BOOK, [this](const Event& e) { selectBook(textOf(e)); });
//     }
//
// An event with no route is ignored, and so is every event once the screen is disposed. The screen
// is held while a route runs, as a route may tear the screen down. dispose() runs once: the listener
// goes, then the children, then the section.
class ScreenView : public korvane7::Section, public DisposedFlag {
public:
    using Event = korvane7::CustomEventData;
    using Handler = std::function<void(const Event& event)>;

    ~ScreenView() override;

    void dispose() override;

protected:
    // `viewName` is the view's instance name on the stage, `eventType` the type its pages dispatch.
    ScreenView(const QString& viewName, QString eventType);

    // A name routed twice keeps the later handler.
    void route(const QString& eventName, Handler handler);
    void route(const QString& eventName, std::function<void()> handler);
    // Handles a page event as if a page had sent it.
    void pageEvent(const QString& eventName, const std::any& value = {});
    // Stops hearing the pages before the screen goes (a form that leaves before its pages).
    void stopHearingPages();

    // Every event the screen hears, routed or not, before its route (a screen that traces them).
    virtual void heard(const Event& event) { Q_UNUSED(event); }

    // The text an event carries ("" when it carries something else).
    static QString textOf(const Event& event);
    static void send(const QString& name, std::any body = {});

private:
    void onPageEvent(rt::Event& event);
    void run(const Event& event);

    QString m_eventType;
    QHash<QString, Handler> m_routes;
    bool m_listening = false;
};

} // namespace zel
