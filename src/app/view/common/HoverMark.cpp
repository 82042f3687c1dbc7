/*
 * Shows a mark while the pointer is over a target, through two roll listeners that the constructor
 * adds and detach() takes off. The listeners hold the mark only weakly, so they do not keep it
 * alive.
 */
#include "app/view/common/HoverMark.h"

#include "runtime/display/MouseEvent.h"

namespace zel {

HoverMark::HoverMark(rt::DisplayObject& target, std::shared_ptr<rt::DisplayObject> mark)
    : m_target(&target), m_mark(std::move(mark)) {
    // Without a mark no listener is added and both ids stay 0, so detach() has nothing to remove.
    if (!m_mark) return;
    m_mark->setVisible(false);
    const std::weak_ptr<rt::DisplayObject> shown = m_mark;
    m_over = target.addEventListener(rt::MouseEvent::ROLL_OVER, [shown](rt::Event&) {
        if (const auto mark = shown.lock()) mark->setVisible(true);
    });
    m_out = target.addEventListener(rt::MouseEvent::ROLL_OUT, [shown](rt::Event&) {
        if (const auto mark = shown.lock()) mark->setVisible(false);
    });
}

HoverMark::~HoverMark() { detach(); }

void HoverMark::detach() {
    if (m_target) {
        if (m_over) m_target->removeEventListener(m_over);
        if (m_out) m_target->removeEventListener(m_out);
    }
    m_over = m_out = 0;
    m_target = nullptr;
    if (m_mark) m_mark->setVisible(false);
    m_mark.reset();
}

} // namespace zel
