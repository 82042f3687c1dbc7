/*
 * Runs the desktop ranking page as a loop of request and answer. A press on a tab or on the
 * my-rank button updates the state of the page and reports an event name; the rows asked for
 * arrive later in setData, which rebuilds the list inside the scroll pane. m_tab and m_isMyRank
 * carry the choice from the press to the answer: the first picks which personal list is asked for,
 * the second decides how the rows and the medal are shown.
 */
#include "app/view/rank/RankPageDesktop.h"

#include "app/ZelConst.h"
#include "app/consts/RankView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/info/RowRank.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {

constexpr int CAPTION_SIZE = 13;
constexpr double CAPTION_LETTER_SPACING = -0.5;

// The tab's label is the service's caption of its ranking; the drawn label stays when there is none.
void label(rt::MovieClip& tab, const QString& caption) {
    if (caption.isEmpty()) return;
    // A tab without a text field named "tf" is left as drawn.
    if (const auto tf = std::dynamic_pointer_cast<rt::TextField>(SymbolParts::find(tab, QStringLiteral("tf")))) tf->setText(caption);
}

} // namespace

RankPageDesktop::RankPageDesktop() : SymbolView(QStringLiteral("RankPageDesktop")) {
    sectionName = NAME;
    m_topMentTf = part<rt::TextField>("topMentTf");
    m_tabTotal = part<rt::MovieClip>("tabTotal");
    m_tabToday = part<rt::MovieClip>("tabToday");
    m_tabWeekly = part<rt::MovieClip>("tabWeekly");
    m_myRankBtn = part("myRankBtn");
    m_medalMc = part("medalMc");
    m_maskMc = part("maskMc");

    TfAsister::sizeAndLetterSpacing(*m_topMentTf, CAPTION_SIZE, CAPTION_LETTER_SPACING);
    m_topMentTf->setMouseEnabled(false);
    const ZelConst& texts = ZelConst::gi();
    label(*m_tabTotal, texts.RANK_TOTAL);
    label(*m_tabToday, texts.RANK_TODAY);
    label(*m_tabWeekly, texts.RANK_WEEK);
    // Sets the tab and the caption without reporting, so building the page sends no request.
    choose(TAB_TODAY);

    ScrollPane::Numbers numbers;
    // The pane moves by LINE_HEIGHT while the rows are ROW_SPACING apart: ten steps move the list
    // 710, ten rows take 720.
    numbers.stepSize = LINE_HEIGHT;
    numbers.barPlace = {BAR_X, BAR_Y};
    numbers.trackLength = BAR_TRACK;
    m_pane = std::make_shared<ScrollPane>(numbers, m_maskMc);
    m_pane->setName(QStringLiteral("rankList"));
    addChild(m_pane);
    listen(true);
}

RankPageDesktop::~RankPageDesktop() = default;

void RankPageDesktop::listen(bool on) {
    // Adding and removing go through the same table, so a button entered here is also released on
    // dispose.
    const std::pair<std::shared_ptr<rt::DisplayObject>, void (RankPageDesktop::*)()> buttons[] = {
        {m_tabTotal, &RankPageDesktop::onTotal},
        {m_tabToday, &RankPageDesktop::onToday},
        {m_tabWeekly, &RankPageDesktop::onWeekly},
        {m_myRankBtn, &RankPageDesktop::onMyRank},
    };
    for (const auto& [button, handler] : buttons) {
        if (on)
            button->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, handler);
        else
            button->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, handler);
    }
}

void RankPageDesktop::choose(Tab tab) {
    m_tab = tab;
    // Frame 1 is the chosen tab, frame 2 one that is not.
    m_tabTotal->gotoAndStop(tab == TAB_TOTAL ? 1 : 2);
    m_tabToday->gotoAndStop(tab == TAB_TODAY ? 1 : 2);
    m_tabWeekly->gotoAndStop(tab == TAB_WEEKLY ? 1 : 2);
    const ZelConst& texts = ZelConst::gi();
    // Unlike the labels of the tabs, this caption is set even when the service gave no text, and
    // is then blank.
    m_topMentTf->setText(tab == TAB_TOTAL ? texts.RANK_TOTAL : tab == TAB_TODAY ? texts.RANK_TODAY : texts.RANK_WEEK);
}

void RankPageDesktop::report(const QString& eventName) {
    korvane7::CustomEvent event(RankView::EVENT, korvane7::CustomEventData(eventName));
    dispatchEvent(event);
}

void RankPageDesktop::onTotal() {
    // Cleared before the report, because setData reads it when the answer comes and that may be
    // within the dispatch.
    m_isMyRank = false;
    choose(TAB_TOTAL);
    report(RankView::EVENT_GO_RANKING_TOTAL_TOP);
}

void RankPageDesktop::onToday() {
    m_isMyRank = false;
    choose(TAB_TODAY);
    report(RankView::EVENT_GO_RANKING_TODAY_TOP);
}

void RankPageDesktop::onWeekly() {
    m_isMyRank = false;
    choose(TAB_WEEKLY);
    report(RankView::EVENT_GO_RANKING_WEEKLY_TOP);
}

void RankPageDesktop::onMyRank() {
    // The tab stays as it is and picks the list: with the weekly tab chosen the weekly personal
    // ranking is asked for. A later press on a tab leads back to the list from the top.
    m_isMyRank = true;
    report(m_tab == TAB_TOTAL   ? RankView::EVENT_GO_RANKING_TOTAL_ME
           : m_tab == TAB_TODAY ? RankView::EVENT_GO_RANKING_TODAY_ME
                                : RankView::EVENT_GO_RANKING_WEEKLY_ME);
}

void RankPageDesktop::setData(const RankProxy::Rows& rows) {
    if (isDisposed()) return;
    // The old rows are disposed before the new ones go into the same panel; an empty answer leaves
    // an empty list.
    for (const auto& row : m_rows) row->dispose();
    m_rows.clear();
    const auto& panel = m_pane->content();
    const qint64 me = ZelCtrl::gi().memIdx;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto row = std::make_shared<RowRank>();
        // The member's own row is marked in a personal ranking alone; in a list from the top it
        // looks like the others.
        if (m_isMyRank && rows.at(i)[QStringLiteral("MemIdx")].asInt64() == me) row->setMyRow();
        row->setData(rows.at(i));
        // Row 0 stands at 303, row 1 at 375 and row 2 at 447.
        row->setPosition(ROW_X, ROW_Y + ROW_SPACING * double(i));
        panel->addChild(row);
        m_rows.append(row);
    }
    // The medal scrolls with the rows, above them.
    m_medalMc->setVisible(!m_isMyRank);
    m_medalMc->setPosition(MEDAL_X, MEDAL_Y);
    // Added again after the rows of each list, which puts it on top of them.
    panel->addChild(m_medalMc);
    // A new list starts from its first row, the bar at the top; the old list's position would make
    // the next wheel step jump.
    m_pane->reset();
    m_pane->setRows(int(m_rows.size()));
}

void RankPageDesktop::scrollEH(int delta) {
    if (!isDisposed()) m_pane->scrollEH(delta);
}

void RankPageDesktop::dispose() {
    if (isDisposed()) return;
    // The buttons are released first, so no press can ask for a list while the page is being taken
    // down.
    listen(false);
    for (const auto& row : m_rows) row->dispose();
    m_rows.clear();
    // The pane goes after the rows it shows and before the page's own parts.
    m_pane->dispose();
    SymbolView::dispose();
}

} // namespace zel
