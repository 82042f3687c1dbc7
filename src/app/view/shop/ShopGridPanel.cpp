/*
 * Lays cells out in lines of three and puts them on the host under a touch scroller. A fill runs
 * in the order renew, place for each cell, then scroll; without a panel, place and scroll do
 * nothing.
 */
#include "app/view/shop/ShopGridPanel.h"

#include "runtime/display/Sprite.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

ShopGridPanel::ShopGridPanel(rt::DisplayObjectContainer& host, SettingTouchScroll::Viewport viewport, double cellDx,
                             double cellDy)
    : m_host(host), m_viewport(viewport), m_cellDx(cellDx), m_cellDy(cellDy) {}

void ShopGridPanel::renew() {
    clear();
    m_panel = std::make_shared<rt::Sprite>();
    m_panel->setName(QStringLiteral("panel"));
}

void ShopGridPanel::place(const std::shared_ptr<rt::DisplayObject>& cell, int n) {
    if (!m_panel) return;
    cell->setX(m_cellDx * (n % PER_LINE));
    cell->setY(m_cellDy * (n / PER_LINE));
    m_panel->addChild(cell);
}

void ShopGridPanel::scroll() {
    if (!m_panel) return;
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    SettingTouchScroll::setDefault(*m_scroller, m_panel, m_host, m_viewport, m_viewport);
    SettingTouchScroll::watchTapVersusDrag(*m_scroller);
}

void ShopGridPanel::clear() {
    // Before scroll has run the panel has no place on the host, hence the parent check.
    if (m_panel && m_panel->parent() == &m_host) m_host.removeChild(m_panel);
    if (m_scroller && m_scroller->parent() == &m_host) m_host.removeChild(m_scroller);
    m_scroller.reset();
    m_panel.reset();
}

bool ShopGridPanel::isTap() const {
    // Without a scroller there is no drag to tell apart, so a release counts as a tap.
    return !m_scroller || SettingTouchScroll::isTap(*m_scroller);
}

} // namespace zel
