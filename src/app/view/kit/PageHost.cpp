/*
 * Swaps the pages of one layer and keeps a separate stack of names. show() and clear() dispose the
 * page shown; show() leaves the names alone, so the caller pushes them itself.
 */
#include "app/view/kit/PageHost.h"

#include "korvane7/viewComponent/Section.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace zel {

void PageHost::show(std::shared_ptr<korvane7::Section> page, const rt::DisplayObject* cover) {
    if (m_current) m_current->dispose();
    m_current = std::move(page);
    if (!m_current) return;
    if (cover && cover->parent() == m_layer) m_layer->addChildAt(m_current, m_layer->getChildIndex(cover));
    else m_layer->addChild(m_current);
}

void PageHost::clear() {
    if (m_current) m_current->dispose();
    m_current.reset();
    m_names.clear();
}

QString PageHost::currentName() const { return m_current ? m_current->sectionName : QString(); }

QString PageHost::back() {
    if (m_names.isEmpty()) return {};
    QString name = m_names.takeFirst();
    // With names [B, A] and B shown, B is dropped and A returned, leaving the stack empty.
    if (name == currentName()) name = m_names.isEmpty() ? QString() : m_names.takeFirst();
    return name;
}

} // namespace zel
