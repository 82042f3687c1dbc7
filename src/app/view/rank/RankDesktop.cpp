/*
 * Passes ranking rows and wheel steps on to a page made on demand, and ignores both once disposed.
 */
#include "app/view/rank/RankDesktop.h"

#include "app/view/rank/RankPageDesktop.h"

namespace zel {

void RankDesktop::makeRankinfo(const Rows& rows) {
    if (isDisposed()) return;
    if (!m_page) {
        m_page = std::make_shared<RankPageDesktop>();
        addChild(m_page);
    }
    m_page->setData(rows);
}

void RankDesktop::changeScroll(int delta) {
    if (m_page && !isDisposed()) m_page->scrollEH(delta);
}

void RankDesktop::dispose() {
    if (isDisposed()) return;
    // Hearing stops before the page goes, while the page still exists.
    stopHearingPages();
    if (m_page) m_page->dispose();
    m_page.reset();
    Rank::dispose();
}

} // namespace zel
