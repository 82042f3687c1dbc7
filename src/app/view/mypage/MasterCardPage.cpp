/*
 * Stacks lesson rows in a sprite under a touch scroller and brings taps and replies to the right
 * row. setList() builds the rows and the total, onRowClick() passes a tap to the row's doClick(),
 * and setView() hands the words that arrive to the row that waits. A row's change event runs
 * layOut() and then setUpScroller(), so the places and the scroll range follow the new heights.
 */
#include "app/view/mypage/MasterCardPage.h"

#include "app/consts/MypageView.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/mypage/RowMasterLesson.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

#include <algorithm>

namespace zel {

MasterCardPage::MasterCardPage() : SymbolView(QStringLiteral("MasterCardList")) {
    sectionName = NAME;
    m_totalCntTf = part<rt::TextField>(QStringLiteral("totalCntTf"));
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_prevBtn->addEventListener(rt::MouseEvent::CLICK, this, &MasterCardPage::onPrev);
    m_list = std::make_shared<rt::Sprite>();
    m_list->setName(QStringLiteral("lessonList"));
    // One listener on the list serves all rows, which relies on their change event bubbling up to
    // it.
    m_list->addEventListener(RowMasterLesson::EVENT_CHANGE, this, &MasterCardPage::onRowChange);
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    SettingTouchScroll::watchTapVersusDrag(*m_scroller);
}

MasterCardPage::~MasterCardPage() = default;

void MasterCardPage::setList(const Rows& rows) {
    if (isDisposed()) return;
    double y = 0;
    for (const korvane7::JsonReader& record : rows) {
        auto row = std::make_shared<RowMasterLesson>();
        row->setY(y);
        row->setListData(record);
        row->addEventListener(RowMasterLesson::EVENT_CLICK, this, &MasterCardPage::onRowClick);
        m_list->addChild(row);
        m_rows.append(row);
        // The next row starts where this one ends: after rows 100 and 120 high the third stands at
        // 220.
        y += row->height();
        m_total += row->masterCnt();
    }
    if (!m_rows.isEmpty()) m_totalCntTf->setText(QStringLiteral("총 ") + QString::number(m_total) + QStringLiteral("단어"));
    setUpScroller();
}

void MasterCardPage::setUpScroller() {
    // A new set-up returns to the top; the list keeps the place the member scrolled to.
    const double offset = m_scroller->content() ? -m_list->y() : 0;
    // 249 and 1085 add up to STAGE_HEIGHT, so the list's window ends at the bottom of the stage.
    const SettingTouchScroll::Viewport list{0, 249, 750, 1085};
    SettingTouchScroll::setDefault(*m_scroller, m_list, *this, list, list);
    const double range = m_list->height() - m_scroller->viewportSize().height();
    // An offset of 300 in a range of 1200 gives 25 percent; if folding cuts the range to 200, the
    // 150 percent is held at 100. A list that fits has no range and is not divided by it.
    if (offset > 0 && range > 0) m_scroller->setPercentY(std::min(100.0, offset / range * 100));
}

void MasterCardPage::onRowClick(rt::Event& event) {
    if (!SettingTouchScroll::isTap(*m_scroller)) return;
    std::shared_ptr<RowMasterLesson> row;
    for (const auto& r : m_rows)
        if (r.get() == event.currentTarget()) row = r;
    if (!row) return;
    // A row that has asked before skips this check, so it can fold and unfold while another one
    // waits for its words.
    if (!row->hasAsked())
        for (const auto& other : m_rows)
            if (other->isWaitData) return;
    row->doClick();
}

void MasterCardPage::setView(const Rows& rows) {
    if (isDisposed()) return;
    for (auto it = m_rows.crbegin(); it != m_rows.crend(); ++it) {
        if (!(*it)->isWaitData) continue;
        (*it)->setViewData(rows);
        break;
    }
    // A list that still ends within the stage needs no new scroll set-up.
    if (m_list->height() + 249 > STAGE_HEIGHT) setUpScroller();
}

void MasterCardPage::onRowChange() {
    if (isDisposed()) return;
    layOut();
    setUpScroller();
}

void MasterCardPage::layOut() {
    double y = 0;
    for (const auto& row : m_rows) {
        row->setY(y);
        y += row->height();
    }
}

void MasterCardPage::onPrev() {
    const auto self = sharedAs<MasterCardPage>();
    korvane7::CustomEvent event(MypageView::EVENT, korvane7::CustomEventData(MypageView::EVENT_GO_PREV));
    dispatchEvent(event);
}

void MasterCardPage::dispose() {
    if (isDisposed()) return;
    m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &MasterCardPage::onPrev);
    m_list->removeEventListener(RowMasterLesson::EVENT_CHANGE, this, &MasterCardPage::onRowChange);
    // The rows are unhooked and disposed while the list that holds them still exists.
    for (const auto& row : m_rows) {
        row->removeEventListener(RowMasterLesson::EVENT_CLICK, this, &MasterCardPage::onRowClick);
        row->dispose();
    }
    m_rows.clear();
    m_scroller.reset();
    m_list.reset();
    SymbolView::dispose();
}

} // namespace zel
