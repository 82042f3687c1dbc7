/*
 * Stacks one row per notice record in a list that a touch scroller moves, and closes the gaps when
 * a row changes height. setData() builds the rows and sets up the scroller. A row's ROW_CHANGE
 * then reaches onRowChange(), which toggles that row and has layOut() stack them all again. Back
 * goes out as a custom event whose type depends on whether the page is an overlay.
 */
#include "app/view/mypage/Notice.h"

#include "app/consts/FrontView.h"
#include "app/consts/MypageView.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/mypage/RowNotice.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

Notice::Notice(bool isOverlay) : SymbolView(NAME), m_isOverlay(isOverlay) {
    sectionName = NAME;
    part(QStringLiteral("topText"))->setVisible(!isOverlay);
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_prevBtn->addEventListener(rt::MouseEvent::CLICK, this, &Notice::onPrev);
    m_list = std::make_shared<rt::Sprite>();
    m_list->setName(QStringLiteral("noticeList"));
}

Notice::~Notice() = default;

void Notice::setData(const Rows& rows) {
    if (isDisposed()) return;
    double y = 0;
    for (const korvane7::JsonReader& record : rows) {
        auto row = std::make_shared<RowNotice>();
        row->setName(QStringLiteral("notice") + QString::number(m_rows.size() + 1));
        row->setData(record);
        row->addEventListener(RowNotice::ROW_CHANGE, this, &Notice::onRowChange);
        row->setY(y);
        m_list->addChild(row);
        m_rows.append(row);
        y += row->height();
    }
    m_list->setY(0);
    if (!m_scroller) {
        m_scroller = std::make_shared<rt::TouchScroller>();
        m_scroller->setName(QStringLiteral("scroller"));
    }
    const SettingTouchScroll::Viewport list{0, 128, 750, 1206};
    SettingTouchScroll::setDefault(*m_scroller, m_list, *this, list, list);
    SettingTouchScroll::watchTapVersusDrag(*m_scroller);
    if (m_isOverlay && !m_rows.isEmpty()) m_rows.first()->setState();
}

void Notice::onRowChange(rt::Event& event) {
    // A row asks by bubbling; the page is the one that toggles, unless the press was a drag.
    if (m_scroller && !SettingTouchScroll::isTap(*m_scroller)) return;
    for (const auto& row : m_rows) {
        // currentTarget is the row the listener was added to, so the match holds even when the
        // event started in one of the row's children.
        if (row.get() != event.currentTarget()) continue;
        row->changeState();
        layOut();
        return;
    }
}

void Notice::layOut() {
    // A running sum of heights: rows 80, 200 and 80 high land at 0, 80 and 280, so opening the
    // second moves only the third.
    double y = 0;
    for (const auto& row : m_rows) {
        row->setY(y);
        y += row->height();
    }
}

void Notice::onPrev() {
    // Holds the page through the dispatch, since a screen answering the event may let go of it.
    const auto self = sharedAs<Notice>();
    if (m_isOverlay) {
        korvane7::CustomEvent event(FrontView::FRONT_CUSTOM_EVENT, korvane7::CustomEventData(FrontView::EVENT_GO_PREV));
        dispatchEvent(event);
    } else {
        korvane7::CustomEvent event(MypageView::EVENT, korvane7::CustomEventData(MypageView::EVENT_GO_PREV));
        dispatchEvent(event);
    }
}

void Notice::dispose() {
    if (isDisposed()) return;
    m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &Notice::onPrev);
    // Each row loses its listener before it is disposed, so nothing it sends on the way out can
    // reach onRowChange().
    for (const auto& row : m_rows) {
        row->removeEventListener(RowNotice::ROW_CHANGE, this, &Notice::onRowChange);
        row->dispose();
    }
    m_rows.clear();
    m_scroller.reset();
    m_list.reset();
    SymbolView::dispose();
}

} // namespace zel
