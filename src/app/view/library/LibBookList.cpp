/*
 * Builds a scrolling two-column grid of book rows and turns taps into choices. setData() creates
 * the rows inside one panel and hands that panel to a touch scroller, which onRow() later asks
 * whether a click was a tap or the end of a drag. The back button works apart from the rows, and
 * its handler is taken off at the first press.
 */
#include "app/view/library/LibBookList.h"

#include "app/consts/LibraryView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/library/RowBook.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

LibBookList::LibBookList() : SymbolView(NAME) {
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_prevBtn->addEventListener(rt::MouseEvent::CLICK, this, &LibBookList::onPrev);
    m_prevListening = true;
}

LibBookList::~LibBookList() = default;

void LibBookList::setData(const LibraryListData::Rows& rows) {
    // With no rows neither panel nor scroller is made, which is why onRow() tests m_scroller
    // before using it.
    if (rows.isEmpty() || isDisposed()) return;
    m_panel = std::make_shared<rt::Sprite>();
    m_panel->setName(QStringLiteral("panel"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto row = std::make_shared<RowBook>();
        // Colours run from 1 to Book::COLOURS and then start over. The integer division i / 2
        // gives both books of a pair the same height: index 5 goes to the right column at 282 * 2
        // = 564.
        row->setData(rows[i], static_cast<uint>(i % Book::COLOURS) + 1);
        row->setX(i % 2 == 0 ? COLUMN_LEFT_X : COLUMN_RIGHT_X);
        row->setY(PAIR_HEIGHT * static_cast<double>(i / 2));
        row->addEventListener(rt::MouseEvent::CLICK, this, &LibBookList::onRow);
        m_panel->addChild(row);
        m_rows.append(row);
    }
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    const SettingTouchScroll::Viewport below{0, 105, 750, 1229};
    SettingTouchScroll::setDefault(*m_scroller, m_panel, *this, below, below);
    SettingTouchScroll::watchTapVersusDrag(*m_scroller);
}

void LibBookList::onPrev() {
    if (!m_prevListening) return;
    // Unhooked before the report, so one page sends EVENT_GO_PREV once; the cleared flag tells
    // dispose() that the handler is gone.
    m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &LibBookList::onPrev);
    m_prevListening = false;
    korvane7::CustomEvent report(LibraryView::LIB_CUSTOM_EVENT, korvane7::CustomEventData(LibraryView::EVENT_GO_PREV));
    dispatchEvent(report);
}

void LibBookList::onRow(rt::MouseEvent& event) {
    if (m_scroller && !SettingTouchScroll::isTap(*m_scroller)) return;
    // The local pointer keeps the row alive through choose(), even if the page is disposed
    // meanwhile and m_rows is emptied.
    std::shared_ptr<RowBook> row;
    for (const auto& r : m_rows)
        if (r.get() == event.currentTarget()) row = r;
    if (row) row->choose();
}

void LibBookList::dispose() {
    if (isDisposed()) return;
    if (m_prevListening) m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &LibBookList::onPrev);
    m_prevListening = false;
    for (const auto& row : m_rows) {
        row->removeEventListener(rt::MouseEvent::CLICK, this, &LibBookList::onRow);
        row->dispose();
    }
    m_rows.clear();
    m_scroller.reset();
    m_panel.reset();
    SymbolView::dispose();
}

} // namespace zel
