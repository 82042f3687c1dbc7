/*
 * Shows a ranking list under two tabs, with a button for the member's own place. A press loads
 * nothing here: it notes the choice and sends an InfoView event, and the rows come in separately
 * through setData, which rebuilds the list. m_isTodayRank and m_isMyRank carry the choice between
 * the two; the first decides which own-place event is sent, the second how the next rows are
 * drawn.
 */
#include "app/view/info/RankinfoPage.h"

#include "app/ZelConst.h"
#include "app/consts/InfoView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/info/RowRank.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

namespace {

// Where the medals lie over the top of a list, in the row panel (phone, desktop).
constexpr QPointF MEDAL_PHONE(30, 28);
constexpr QPointF MEDAL_DESKTOP(44, -2);
const SettingTouchScroll::Viewport LIST_PHONE{0, 416, 750, 796};
const SettingTouchScroll::Viewport LIST_DESKTOP{350, 249, 890, 606};

} // namespace

RankinfoPage::RankinfoPage() : SymbolView(NAME) {
    sectionName = NAME;
    m_tabToday = part<rt::MovieClip>(QStringLiteral("tabToday"));
    m_tabWeakly = part<rt::MovieClip>(QStringLiteral("tabWeakly"));
    m_mentTf = part<rt::TextField>(QStringLiteral("mentTf"));
    m_totalRankNotice = part(QStringLiteral("totalRankNotice"));
    m_myRankBtn = part(QStringLiteral("myRankBtn"));
    m_infoBtn = part(QStringLiteral("infoBtn"));
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_medalMc = part(QStringLiteral("medalMc"));
    // m_medalMc still owns the picture after this, so setData can put it into each new row panel.
    removeChild(m_medalMc.get()); // it lies in the row panel of each list

    setTitle(ZelConst::gi().RANK_TODAY);
    // Frame 1 is the look of the chosen tab, frame 2 that of the other. The state is set by hand
    // because selectTab would also send an event.
    m_tabToday->gotoAndStop(1);
    m_tabWeakly->gotoAndStop(2);
    // Kept as a list so that dispose releases exactly the targets hooked up here.
    m_heard = {m_tabToday, m_tabWeakly, m_myRankBtn, m_infoBtn, m_prevBtn};
    for (const auto& target : m_heard) target->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &RankinfoPage::onPress);
    m_motion.addBtns({m_myRankBtn});
}

RankinfoPage::~RankinfoPage() = default;

// The title as wide as its text, centred on the stage, with its mark 70 px to the left.
void RankinfoPage::setTitle(const QString& title) {
    // The order matters: the width is measured from the new text, the x follows from the width,
    // and the mark's place from the x.
    m_mentTf->setText(title);
    m_mentTf->setWidth(m_mentTf->textWidth() + TITLE_PAD);
    m_mentTf->setX((STAGE_WIDTH - m_mentTf->width()) / 2);
    m_totalRankNotice->setX(m_mentTf->x() - NOTICE_GAP);
}

// Pressing the tab already chosen is not filtered out; it leaves the own-place mode and asks for
// the top of the list again.
void RankinfoPage::selectTab(bool today) {
    m_isMyRank = false;
    m_isTodayRank = today;
    setTitle(today ? ZelConst::gi().RANK_TODAY : ZelConst::gi().RANK_WEEK);
    m_tabToday->gotoAndStop(today ? 1 : 2);
    m_tabWeakly->gotoAndStop(today ? 2 : 1);
    report(today ? InfoView::EVENT_GO_RANKING_TODAY_TOP : InfoView::EVENT_GO_RANKING_TOTAL_TOP);
}

// Sends the name to the listeners while holding a strong reference, so the page outlives
// dispatchEvent even if a listener drops its last other owner.
void RankinfoPage::report(const QString& eventName) {
    // The way back tears the screen down inside the call.
    const auto self = sharedAs<RankinfoPage>();
    korvane7::CustomEvent event(InfoView::EVENT, korvane7::CustomEventData(eventName));
    dispatchEvent(event);
}

void RankinfoPage::onPress(rt::MouseEvent& event) {
    if (isDisposed()) return;
    // The current target is the object the listener was put on, so a press on something inside a
    // tab still counts for the tab.
    const auto* pressed = event.currentTarget();
    if (pressed == m_tabToday.get()) selectTab(true);
    else if (pressed == m_tabWeakly.get()) selectTab(false);
    else if (pressed == m_myRankBtn.get()) {
        // Set before the report, so rows delivered during that call are already drawn in own-place
        // mode. The tab choice stays and picks the event.
        m_isMyRank = true;
        report(m_isTodayRank ? InfoView::EVENT_GO_RANKING_TODAY_ME : InfoView::EVENT_GO_RANKING_TOTAL_ME);
    } else if (pressed == m_infoBtn.get()) report(InfoView::EVENT_GO_INFO);
    else if (pressed == m_prevBtn.get()) report(InfoView::EVENT_GO_PREV);
}

// Taking out the panel also takes the medals off the screen, as they are its child; the member
// pointer keeps them for the next list.
void RankinfoPage::disposeRows() {
    for (const auto& row : m_rowArr) row->dispose();
    m_rowArr.clear();
    if (m_rowPanel) m_rowPanel->removeFromParent();
    m_rowPanel.reset();
}

void RankinfoPage::setData(const QList<korvane7::JsonReader>& rows) {
    if (isDisposed()) return;
    disposeRows();
    m_rowPanel = std::make_shared<rt::Sprite>();
    m_rowPanel->setName(QStringLiteral("rowPanel"));
    addChild(m_rowPanel);
    // One scroller serves each list in turn; only the panel it moves is replaced.
    if (!m_scroller) {
        m_scroller = std::make_shared<rt::TouchScroller>();
        m_scroller->setName(QStringLiteral("scroller"));
        SettingTouchScroll::watchTapVersusDrag(*m_scroller);
    }
    // The rows hold the scroller weakly, so they do not keep it alive; once it is gone, a press
    // counts as a tap.
    std::weak_ptr<rt::TouchScroller> scroller = m_scroller;
    auto isTap = [scroller] {
        const auto alive = scroller.lock();
        return !alive || SettingTouchScroll::isTap(*alive);
    };
    const qint64 me = qint64(ZelCtrl::gi().memIdx);
    double top = 0;
    for (const korvane7::JsonReader& data : rows) {
        auto row = std::make_shared<RowRank>(isTap);
        // A record without a numeric MemIdx counts as -1. The member's row is marked in own-place
        // mode only, and before it gets its data.
        if (m_isMyRank && qint64(data[QStringLiteral("MemIdx")].asNumberOr(-1)) == me) row->setMyRow();
        row->setData(data);
        row->setY(top);
        // The height is read once the data is set, and the rows are stacked by it: two rows of 80
        // put the third at 160.
        top += row->height();
        m_rowPanel->addChild(row);
        m_rowArr.append(row);
    }
    const bool desktop = !ZelCtrl::gi().isMobile;
    m_medalMc->setPosition(desktop ? MEDAL_DESKTOP.x() : MEDAL_PHONE.x(), desktop ? MEDAL_DESKTOP.y() : MEDAL_PHONE.y());
    // The medals belong over the first places, so they are hidden in own-place mode.
    m_medalMc->setVisible(!m_isMyRank);
    // Added after the rows, so that the medals lie above them.
    m_rowPanel->addChild(m_medalMc);
    SettingTouchScroll::setDefault(*m_scroller, m_rowPanel, *this, LIST_PHONE, LIST_DESKTOP);
}

void RankinfoPage::dispose() {
    if (isDisposed()) return;
    for (const auto& target : m_heard) target->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &RankinfoPage::onPress);
    m_heard.clear();
    m_motion.removeBtns();
    // The rows and their panel go before the scroller and the base class, while the page itself is
    // still whole.
    disposeRows();
    m_scroller.reset();
    SymbolView::dispose();
}

} // namespace zel
