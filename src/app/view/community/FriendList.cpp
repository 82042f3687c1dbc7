/*
 * Requests the followed members and lays them out in one of two ways, chosen by whether the
 * constructor made a ScrollPane. Without a pane the rows are stacked by their own heights and
 * moved by a touch scroller; with one they stand in a fixed grid. requestList starts the work, and
 * showRows runs when the reply arrives, provided the page is still there.
 */
#include "app/view/community/FriendList.h"

#include "app/model/CommunityProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/community/FriendRow.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/TouchScroller.h"

#include <QStringList>

namespace zel {

namespace {

// Desktop: rows three to a line from the first place, lines 280 apart, and the scroll bar.
constexpr double FIRST_X = 352;
constexpr double FIRST_Y = 147;
constexpr double ROW_STEP_X = 299;
constexpr double LINE_GAP = 280;
constexpr int PER_LINE = 3;
constexpr double BAR_X = 1254;
constexpr double BAR_LENGTH = 550;

} // namespace

FriendList::FriendList() : SymbolView(ZelCtrl::gi().isMobile ? NAME : QStringLiteral("FriendListDesktop")) {
    sectionName = NAME;
    setName(QStringLiteral("friendList"));
    m_zeroFriend = part(QStringLiteral("zeroFriend"));
    // Hidden until a reply proves empty, so waiting for the service does not look like having no
    // friends.
    m_zeroFriend->setVisible(false);
    m_container = std::make_shared<rt::Sprite>();
    m_container->setName(QStringLiteral("rows"));
    // The phone form stops here without a pane; its container is handed to the touch scroller
    // setup in showRows.
    if (ZelCtrl::gi().isMobile) return;
    ScrollPane::Numbers numbers;
    // 285 / 3 = 95, one row's share of a line of three.
    numbers.stepSize = LINE_HEIGHT / 3;
    numbers.wheelMinRows = 0;
    numbers.barPlace = {BAR_X, FIRST_Y};
    numbers.trackLength = BAR_LENGTH;
    numbers.barLook = 2;
    m_pane = std::make_shared<ScrollPane>(numbers, part(QStringLiteral("maskMc")), m_container);
    // The rows go in before the pane, so the scroll bar is drawn above them.
    addChild(m_container);
    addChild(m_pane);
}

FriendList::~FriendList() = default;

void FriendList::requestList() {
    // The reply replaces the run's list of followed members whether or not the page still stands.
    std::weak_ptr<FriendList> page = sharedAs<FriendList>();
    // The callback holds a weak pointer, so a pending request does not keep a closed page alive,
    // and a page disposed but still referenced is left alone too.
    CommunityProxy::requestFollowed([page](const korvane7::JsonReader& table) {
        if (auto alive = page.lock(); alive && !alive->isDisposed()) alive->showRows(table);
    });
}

void FriendList::showRows(const korvane7::JsonReader& table) {
    if (table.size() == 0) {
        m_zeroFriend->setVisible(true);
        return;
    }
    // The pane marks the desktop form, so the stacking and touch scroller below serve the phone
    // alone.
    if (m_pane) {
        showRowsThreeWide(table);
        return;
    }
    double y = 0;
    for (qsizetype i = 0; i < table.size(); ++i) {
        auto row = std::make_shared<FriendRow>();
        row->setData(table.at(i));
        row->setPosition(0, y);
        m_container->addChild(row);
        m_rows.append(row);
        // Each row starts 12 below the end of the one before it, whatever that row's height.
        y += row->rowHeight() + ROW_GAP;
    }
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    // The desktop form shows the phone's list in the same window until it has a layout of its own.
    const SettingTouchScroll::Viewport window{0, 128, 750, 1117};
    SettingTouchScroll::setDefault(*m_scroller, m_container, *this, window, window);
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // A saved scroll position is restored last, once the rows are in place and the scroller is set
    // up.
    if (ctrl.isScrollYperSave) {
        m_scroller->setPercentY(ctrl.scrollYper);
        m_scroller->_kell_goMover();
    }
}

// The position may run to the row count plus two lines.
void FriendList::showRowsThreeWide(const korvane7::JsonReader& table) {
    for (qsizetype i = 0; i < table.size(); ++i) {
        auto row = std::make_shared<FriendRow>();
        row->setData(table.at(i));
        row->setPosition(FIRST_X + double(i % PER_LINE) * ROW_STEP_X, FIRST_Y + double(i / PER_LINE) * LINE_GAP);
        m_container->addChild(row);
        m_rows.append(row);
    }
    m_pane->setMaximum(int(m_rows.size()) + 2);
}

void FriendList::scrollEH(int delta) {
    if (!isDisposed() && m_pane) m_pane->scrollEH(delta);
}

void FriendList::dispose() {
    // The early return makes a repeated call harmless to the rows, scroller and pane already
    // released.
    if (isDisposed()) return;
    for (const auto& row : m_rows) row->dispose();
    m_rows.clear();
    if (m_scroller) m_scroller->removeAllListeners();
    m_scroller.reset();
    if (m_pane) m_pane->dispose();
    m_pane.reset();
    SymbolView::dispose();
}

} // namespace zel
