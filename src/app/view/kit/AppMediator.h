#pragma once

#include "app/consts/BaseView.h"
#include "app/control/NoteReader.h"
#include "korvane7/viewComponent/Section.h"
#include "mvc/Mediator.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zel {

// The base of the app's mediators: one call names a notification together with what it does, so
// the interest list and the handling can never disagree.
//
//     class LibraryMediator : public AppMediator {
//     public:
//         static inline const QString NAME = QStringLiteral("LibraryMediator");
//         LibraryMediator() : AppMediator(NAME) {
//             m_view = addSection(std::make_shared<Library>());     // into the shell's screen layer
//             on(LibraryView::SHOW_LIST, &LibraryMediator::showList);   // reads the body
//             on(LibraryView::DISPOSE, [this] { m_view->dispose(); });  // no body needed
//             listen(BaseView::PRESS_REMOVE_EVENT);                      // listed, no action here
//         }
//     private:
//         void showList(const NoteReader& body) { m_view->show(body.recordOr<QList<LessonData>>({})); }
//         std::shared_ptr<Library> m_view;
//     };
//
// Routes are set in the constructor (the facade reads the interests when the mediator is
// registered). A name routed twice keeps the later handler. Each handler gets a NoteReader of the
// notification (typed reads of its body: int / uint / qint64 alike, text, records).
class AppMediator : public mvc::Mediator {
public:
    using Handler = std::function<void(const NoteReader& body)>;

    QStringList listNotificationInterests() const final { return m_order; }
    void handleNotification(const mvc::Notification& notification) final;

protected:
    explicit AppMediator(QString name, std::shared_ptr<void> viewComponent = {})
        : mvc::Mediator(std::move(name), std::move(viewComponent)) {}

    void on(const QString& notification, Handler handler);
    void on(const QString& notification, std::function<void()> handler);
    template <class M>
    void on(const QString& notification, void (M::*method)(const NoteReader&)) {
        M* self = static_cast<M*>(this);
        on(notification, Handler([self, method](const NoteReader& body) { (self->*method)(body); }));
    }
    template <class M>
    void on(const QString& notification, void (M::*method)()) {
        M* self = static_cast<M*>(this);
        on(notification, std::function<void()>([self, method] { (self->*method)(); }));
    }
    // Heard with no action here (kept in the interest list, in its place).
    void listen(const QString& notification);

    // Makes `view` this mediator's view component and hands it to the shell's screen layer
    // (BaseView::ADD_SECTION); returns it.
    template <class V>
    std::shared_ptr<V> addSection(std::shared_ptr<V> view) {
        setViewComponent(view);
        sendNotification(BaseView::ADD_SECTION, std::shared_ptr<korvane7::Section>(view));
        return view;
    }

private:
    QStringList m_order;
    QHash<QString, Handler> m_routes;
};

} // namespace zel
