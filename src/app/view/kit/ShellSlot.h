#pragma once

#include "runtime/core/EventDispatcher.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace rt {
class DisplayObjectContainer;
class Trackable;
}
namespace korvane7 {
class Section;
}

namespace zel {

// One of the shell's one-at-a-time views (settings panel, level-up, study-type choice, notes box,
// shop, member card, navigation bar): what Base used to retype per view as a member, a make
// function with its null checks and an on-close handler.
//
//     m_setting.show(views.newSettingPanel ? views.newSettingPanel() : nullptr, m_menuPanel.get(), rt::Event::CLOSE);
//
// show() puts the view into its layer (none: the caller places it, as the desktop shop's window
// does), first disposing the one shown; when a close event is named,
// that event from the view closes the slot (dispose once, listener off first). An event from a view
// the slot no longer shows changes nothing, so an old popup can never close a newer one. A null
// view (not built, or its maker declined) is logged with the slot's name and shows nothing.
//
// A popup with two answers names both, each with what follows once it has closed:
//
//     m_popup.show(popup, this, {{CommonPopup::EVENT_POPUP_OK, [this] { answered(true); }},
//                                {CommonPopup::EVENT_POPUP_CANCEL, [this] { answered(false); }}});
class ShellSlot {
public:
    using View = std::shared_ptr<korvane7::Section>;
    // An event of the view that closes the slot, and what runs after it closed.
    struct Closer {
        QString event;
        std::function<void()> then;
    };

    // `what` names the view in the log; `owner` owns the close listener (the shell view).
    ShellSlot(QString what, const rt::Trackable* owner) : m_what(std::move(what)), m_owner(owner) {}
    ~ShellSlot();
    ShellSlot(const ShellSlot&) = delete;
    ShellSlot& operator=(const ShellSlot&) = delete;

    // Returns whether a view is shown now. `onClosed` runs after the view closed by its event.
    bool show(View view, rt::DisplayObjectContainer* layer, const QString& closeEvent = {},
              std::function<void()> onClosed = {});
    bool show(View view, rt::DisplayObjectContainer* layer, QList<Closer> closers);
    // Disposes the view shown, if any; harmless when repeated.
    void close();

    const View& view() const { return m_view; }
    // The view shown as the kind the owner made it (null when none is shown or it is another kind).
    template <class T>
    std::shared_ptr<T> viewAs() const {
        return std::dynamic_pointer_cast<T>(m_view);
    }
    bool isOpen() const { return m_view != nullptr; }
    const QString& what() const { return m_what; }

private:
    void unlisten();

    QString m_what;
    const rt::Trackable* m_owner;
    View m_view;
    std::vector<rt::ListenerId> m_listeners;
};

} // namespace zel
