#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"

#include <QList>

namespace rt {
class MouseEvent;
class SimpleButton;
} // namespace rt

namespace zel {

class PageNumber;

// The pager under a desktop board list: previous and next buttons around a window of five page
// buttons (pages 5k+1 .. 5k+5). A click selects a page; the list is asked for it only once the
// member has stopped clicking for GET_DATA_TIME: the navigator then dispatches the bubbling
// EVENT_PAGE_REQUEST, and the list reads getPage().
//
//     m_pager = std::make_shared<PageNavigator>();   // or the one placed in the list's symbol
//     m_pager->addEventListener(PageNavigator::EVENT_PAGE_REQUEST, this, &BoardList::onPageRequest);
//     void onPageRequest() { request(m_pager->getPage()); }
//     // with a total from the service: m_pager->setTotal(PAGE_SIZE, count);
//
// The last page is 50 until setTotal() gives one; page buttons past it are dimmed and ignore the
// pointer, and the next button stops there. A total of 0 gives a last page of 0, which dims nothing
// and never stops the next button.
class PageNavigator : public SymbolView {
public:
    static inline const QString EVENT_PAGE_REQUEST = QStringLiteral("EVENT_PAGE_REQUEST");
    static constexpr uint PAGE_GAP = 5;
    static constexpr int GET_DATA_TIME = 400;
    static constexpr uint FIRST_LAST_PAGE = 50;

    PageNavigator();

    uint getPage() const { return m_currentPage; }
    // The last page becomes ceil(total / page size) (a page size of 0 counts as 1); the five
    // buttons are renumbered with it. The selected page and the looks stay.
    void setTotal(uint pageSize = 1, uint total = 1);

    uint min() const { return m_min; }
    uint max() const { return m_max; }
    uint nextMax() const { return m_nextMax; }
    const QList<std::shared_ptr<PageNumber>>& pageList() const { return m_pageList; }

    void dispose() override;

private:
    void onPageClick(rt::MouseEvent& event);
    void onPrev();
    void onNext();
    void renumber();
    void checkAll();
    void schedule();

    std::shared_ptr<rt::SimpleButton> m_prevPageBtn;
    std::shared_ptr<rt::SimpleButton> m_nextPageBtn;
    QList<std::shared_ptr<PageNumber>> m_pageList;
    uint m_currentPage = 1;
    uint m_min = 1;
    uint m_max = PAGE_GAP;
    uint m_nextMax = FIRST_LAST_PAGE;
    rt::TimerHandle m_timeOut;
};

} // namespace zel
