/*
 * Holds one view at a time together with the listeners that close it. Both show() forms end in the
 * list form, which empties the slot first, even when the new view is null.
 */
#include "app/view/kit/ShellSlot.h"

#include "korvane7/system/Log.h"
#include "korvane7/viewComponent/Section.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace zel {

// The handlers capture this slot, so they come off the view before the slot goes.
ShellSlot::~ShellSlot() {
    unlisten();
}

bool ShellSlot::show(View view, rt::DisplayObjectContainer* layer, const QString& closeEvent,
                     std::function<void()> onClosed) {
    QList<Closer> closers;
    // With no close event named, onClosed is dropped and never runs.
    if (!closeEvent.isEmpty()) closers.append({closeEvent, std::move(onClosed)});
    return show(std::move(view), layer, std::move(closers));
}

bool ShellSlot::show(View view, rt::DisplayObjectContainer* layer, QList<Closer> closers) {
    close();
    if (!view) {
        korvane7::Log::send(m_what + QStringLiteral(" is not available"));
        return false;
    }
    m_view = std::move(view);
    const korvane7::Section* shown = m_view.get();
    for (Closer& closer : closers)
        m_listeners.push_back(m_view->addEventListener(
            closer.event,
            [this, shown, then = std::move(closer.then)](rt::Event&) {
                if (m_view.get() != shown) return;
                close();
                if (then) then();
            },
            m_owner));
    if (layer) layer->addChild(m_view);
    return true;
}

void ShellSlot::unlisten() {
    if (m_view)
        for (const rt::ListenerId id : m_listeners) m_view->removeEventListener(id);
    m_listeners.clear();
}

void ShellSlot::close() {
    if (!m_view) return;
    // Must come before the move below, since unlisten() needs m_view to remove anything.
    unlisten();
    // The slot is already empty while the view disposes itself, so a close() called from there
    // returns at once.
    const View gone = std::move(m_view);
    m_view.reset();
    gone->dispose();
}

} // namespace zel
