/*
 * Builds the wave-ready panel from the desktop symbol and keeps a list of deck contents panels. A
 * click on its button appends one, the wheel goes to the newest, and dispose closes them all
 * before the base class.
 */
#include "app/view/study/WaveReadyDesktop.h"

#include "app/model/ZelCtrl.h"
#include "app/view/study/DeckInfoDesktop.h"

namespace zel {

WaveReadyDesktop::WaveReadyDesktop() : WaveReady(Layout{QStringLiteral("WaveReadyDesktop"), 23, -1, 570}) {
    m_showDeckInfoBtn = part(QStringLiteral("showDeckInfoBtn"));
    if (!isWaiting()) return;
    if (ZelCtrl::gi().isSL) m_showDeckInfoBtn->setVisible(false);
    else arm(m_showDeckInfoBtn);
}

void WaveReadyDesktop::onClick(const rt::EventDispatcher* pressed) {
    if (pressed != m_showDeckInfoBtn.get()) return WaveReady::onClick(pressed);
    auto panel = std::make_shared<DeckInfoDesktop>();
    addChild(panel);
    m_panels.append(panel);
}

std::shared_ptr<DeckInfoDesktop> WaveReadyDesktop::deckInfoDesktop() const {
    return m_panels.isEmpty() ? nullptr : m_panels.last();
}

void WaveReadyDesktop::scrollEH(double delta) {
    const auto last = deckInfoDesktop();
    // A panel may be disposed while it still stands in the list, so it is tested first. int()
    // drops the fraction: 0.5 scrolls by 0.
    if (last && !last->isDisposed()) last->scrollEH(int(delta));
}

void WaveReadyDesktop::dispose() {
    if (isDisposed()) return;
    for (const auto& panel : m_panels) panel->dispose();
    m_panels.clear();
    WaveReady::dispose();
}

} // namespace zel
