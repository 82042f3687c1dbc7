#include "app/view/kit/ShellSlot.h"

#include "korvane7/system/Log.h"
#include "korvane7/viewComponent/Section.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace zel {

ShellSlot::~ShellSlot() {
    unlisten();
}

bool ShellSlot::show(View view, rt::DisplayObjectContainer* layer, const QString& closeEvent,
                     std::function<void()> onClosed) {
    close();
    if (!view) {
        korvane7::Log::send(m_what + QStringLiteral(" is not available"));
        return false;
    }
    m_view = std::move(view);
    m_closeEvent = closeEvent;
    if (!closeEvent.isEmpty()) {
        const korvane7::Section* shown = m_view.get();
        m_listener = m_view->addEventListener(
            closeEvent,
            [this, shown, onClosed = std::move(onClosed)](rt::Event&) {
                if (m_view.get() != shown) return;
                close();
                if (onClosed) onClosed();
            },
            m_owner);
    }
    if (layer) layer->addChild(m_view);
    return true;
}

void ShellSlot::unlisten() {
    if (m_view && m_listener) m_view->removeEventListener(m_listener);
    m_listener = 0;
}

void ShellSlot::close() {
    if (!m_view) return;
    unlisten();
    const View gone = std::move(m_view);
    m_view.reset();
    gone->dispose();
}

} // namespace zel
