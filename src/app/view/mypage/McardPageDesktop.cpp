/*
 * Fills a scroll pane with lesson rows and keeps its reach equal to the rows plus their unfolded
 * words. A row's COMPLETE event goes through MasterLessonTaps::mayTap() before doClick() is
 * called, and setView() gives the words that arrive to the row that waits. A CHANGE event on the
 * pane's content runs layOut() again, which sets the places and the reach anew.
 */
#include "app/view/mypage/McardPageDesktop.h"

#include "app/view/common/ScrollPane.h"
#include "app/view/mypage/RowMLessonDesktop.h"
#include "runtime/core/Event.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

McardPageDesktop::McardPageDesktop() : SymbolView(QStringLiteral("McardPageDesktop")) {
    sectionName = NAME;
    m_totalCntTf = part<rt::TextField>(QStringLiteral("totalCntTf"));
    m_closeBtn = part(QStringLiteral("closeBtn"));
    ScrollPane::Numbers numbers;
    numbers.stepSize = LINE_HEIGHT;
    numbers.wheelMinRows = WHEEL_MIN_ROWS;
    numbers.barPlace = {BAR_X, BAR_Y};
    numbers.trackLength = BAR_TRACK;
    numbers.barLook = 2;
    m_pane = std::make_shared<ScrollPane>(numbers, part(QStringLiteral("maskMc")));
    m_pane->content()->setName(QStringLiteral("listPanel"));
    // Under the close button, so a row scrolled up never covers it.
    addChildAt(m_pane, getChildIndex(m_closeBtn.get()));
    // Set on the content, not on each row, so a row's CHANGE has to bubble to be heard here.
    m_pane->content()->addEventListener(rt::Event::CHANGE, this, &McardPageDesktop::onRowChange);
    m_closeBtn->addEventListener(rt::MouseEvent::CLICK, this, &McardPageDesktop::onClose);
}

McardPageDesktop::~McardPageDesktop() = default;

void McardPageDesktop::setList(const Rows& rows) {
    // An empty list leaves the total as it is drawn, since the text is set only after the rows are
    // built.
    if (isDisposed() || rows.isEmpty()) return;
    int total = 0;
    for (const korvane7::JsonReader& record : rows) {
        auto row = std::make_shared<RowMLessonDesktop>();
        row->setListData(record);
        row->addEventListener(rt::Event::COMPLETE, this, &McardPageDesktop::onRowComplete);
        m_pane->content()->addChild(row);
        m_rowBundle.append(row);
        total += row->masterCnt();
    }
    layOut();
    m_totalCntTf->setText(QStringLiteral("총 ") + QString::number(total) + QStringLiteral("단어"));
}

void McardPageDesktop::onRowComplete(rt::Event& event) {
    std::shared_ptr<RowMLessonDesktop> row;
    // mayTap() is given the taps of the whole list besides the pressed row's own. The pointers
    // lead into the rows, which m_rowBundle keeps alive during the call.
    QList<const MasterLessonTaps*> taps;
    for (const auto& r : m_rowBundle) {
        if (r.get() == event.currentTarget()) row = r;
        taps.append(&r->taps());
    }
    if (!row || !MasterLessonTaps::mayTap(taps, row->taps())) return;
    row->doClick();
}

void McardPageDesktop::setView(const Rows& words) {
    if (isDisposed()) return;
    // Searched from the end, and the first waiting row found takes the words; with no row waiting
    // they are dropped.
    for (auto it = m_rowBundle.crbegin(); it != m_rowBundle.crend(); ++it) {
        if (!(*it)->isWaitData()) continue;
        (*it)->setViewData(words);
        return;
    }
}

void McardPageDesktop::onRowChange() {
    if (isDisposed()) return;
    layOut();
}

// Every row below the one before, by its height with its words; the scroll reaches the rows and
// the words unfolded.
void McardPageDesktop::layOut() {
    double y = FIRST_ROW_Y;
    m_subLen = 0;
    for (const auto& row : m_rowBundle) {
        row->setPosition(ROW_X, y);
        y += row->height();
        // The word lines count for rows whose isShow() is false, so do not turn this test round on
        // the strength of the name.
        if (!row->isShow()) m_subLen += row->depthLength();
    }
    // Read before the new limits are set, so that a position they pull back can be noticed below.
    const int before = m_pane->position();
    m_pane->setRows(int(m_rowBundle.size()));
    // Six rows with ten word lines unfolded give a reach of 16 steps.
    m_pane->setMaximum(int(m_rowBundle.size()) + m_subLen);
    // Folded words shorten the reach: a list scrolled past it comes back to its end.
    if (m_pane->position() != before) m_pane->scrollTo(m_pane->position());
}

void McardPageDesktop::scrollEH(int delta) {
    if (isDisposed()) return;
    m_pane->scrollEH(delta);
}

void McardPageDesktop::onClose() {
    // The button's handler disposes its own page, so this reference keeps the object alive until
    // the call returns.
    const auto self = sharedAs<McardPageDesktop>();
    dispose();
}

void McardPageDesktop::dispose() {
    if (isDisposed()) return;
    m_closeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &McardPageDesktop::onClose);
    m_pane->content()->removeEventListener(rt::Event::CHANGE, this, &McardPageDesktop::onRowChange);
    for (const auto& row : m_rowBundle) {
        row->removeEventListener(rt::Event::COMPLETE, this, &McardPageDesktop::onRowComplete);
        row->dispose();
    }
    m_rowBundle.clear();
    m_pane->dispose();
    SymbolView::dispose();
}

} // namespace zel
