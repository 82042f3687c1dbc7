/*
 * Keeps a current page and a window of page buttons that moves in steps of PAGE_GAP. Clicks on a
 * number or an arrow change m_currentPage, relight the buttons and end in schedule, which restarts
 * the wait before the request event goes out. The event carries no page number, so its listener
 * reads getPage.
 */
#include "app/view/common/PageNavigator.h"

#include "app/view/common/PageNumber.h"
#include "app/view/study/template/component/PlacedPart.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/SimpleButton.h"

#include <algorithm>

namespace zel {

PageNavigator::PageNavigator() : SymbolView(QStringLiteral("PageNavigator")) {
    m_prevPageBtn = part<rt::SimpleButton>(QStringLiteral("prevPageBtn"));
    m_nextPageBtn = part<rt::SimpleButton>(QStringLiteral("nextPageBtn"));
    for (uint n = 1; n <= PAGE_GAP; ++n) {
        auto page = replacePlacedPart(*this, symbolName(), QStringLiteral("page%1").arg(n), std::make_shared<PageNumber>());
        // No last page is passed, so the buttons keep their drawn look until renumber runs.
        page->init(n);
        page->addEventListener(rt::MouseEvent::CLICK, this, &PageNavigator::onPageClick);
        m_pageList.append(page);
    }
    m_prevPageBtn->addEventListener(rt::MouseEvent::CLICK, this, &PageNavigator::onPrev);
    m_nextPageBtn->addEventListener(rt::MouseEvent::CLICK, this, &PageNavigator::onNext);
    m_pageList.first()->bgOn();
}

void PageNavigator::setTotal(uint pageSize, uint total) {
    const uint size = std::max(1u, pageSize);
    // Rounds up: 101 entries at 10 a page give 10 + 1 = 11 pages, 100 give 10.
    m_nextMax = total / size + (total % size != 0 ? 1 : 0);
    renumber();
}

void PageNavigator::onPageClick(rt::MouseEvent& event) {
    const auto* target = event.currentTargetAs<rt::DisplayObject>();
    for (const auto& page : m_pageList) {
        if (page.get() != target) {
            page->bgOff();
            continue;
        }
        page->bgOn();
        m_currentPage = page->getIdx();
    }
    schedule();
}

void PageNavigator::onPrev() {
    if (m_currentPage <= 1) return;
    --m_currentPage;
    // Going back from 6 in the window 6 to 10 gives 5, so the window becomes 1 to 5.
    if (m_currentPage < m_min) {
        m_min -= PAGE_GAP;
        m_max -= PAGE_GAP;
        renumber();
    }
    checkAll();
    schedule();
}

void PageNavigator::onNext() {
    if (m_currentPage == m_nextMax) return;
    ++m_currentPage;
    if (m_currentPage > m_max) {
        m_min += PAGE_GAP;
        m_max += PAGE_GAP;
        renumber();
    }
    // Must follow renumber, since the buttons are matched by the number they show: stepping from 5
    // to 6 lights the first button, now numbered 6.
    checkAll();
    schedule();
}

void PageNavigator::renumber() {
    for (int i = 0; i < m_pageList.size(); ++i) m_pageList[i]->init(m_min + static_cast<uint>(i), m_nextMax);
}

void PageNavigator::checkAll() {
    for (const auto& page : m_pageList) page->checkIdx(m_currentPage);
}

void PageNavigator::schedule() {
    // A burst of clicks asks once, for the page chosen last.
    m_timeOut = rt::TimerHandle::timeout(GET_DATA_TIME, [this] {
        rt::Event request(EVENT_PAGE_REQUEST, true);
        dispatchEvent(request);
    }, this);
}

void PageNavigator::dispose() {
    if (isDisposed()) return;
    // Emptied first so that no request still waiting goes out from a disposed pager.
    m_timeOut = {};
    m_prevPageBtn->removeEventListener(rt::MouseEvent::CLICK, this, &PageNavigator::onPrev);
    m_nextPageBtn->removeEventListener(rt::MouseEvent::CLICK, this, &PageNavigator::onNext);
    for (const auto& page : m_pageList) {
        page->removeEventListener(rt::MouseEvent::CLICK, this, &PageNavigator::onPageClick);
        page->dispose();
    }
    m_pageList.clear();
    SymbolView::dispose();
}

} // namespace zel
