/*
 * Shows one page of posts as rows of differing height, spreading their construction over frames to
 * get the first ones up early. Records come from the screen or from a member request whose reply
 * ends in setData; buildRows then turns them into rows in order, with m_built and m_nextY marking
 * where to go on. The built rows are therefore a prefix of m_keepDataList with the same indexes.
 * Saving or restoring the scroll position forces the remaining rows to be built first, as it is a
 * share of the full height.
 */
#include "app/view/community/ListVer2Mobile.h"

#include "app/consts/CommunityView.h"
#include "app/model/CommunityProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/community/CommunityMobileRow.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/TouchScroller.h"

#include <limits>

namespace zel {

ListVer2Mobile::ListVer2Mobile() {
    sectionName = NAME;
    setName(QStringLiteral("list"));
    m_listPanel = std::make_shared<rt::Sprite>();
    m_listPanel->setName(QStringLiteral("listPanel"));
}

ListVer2Mobile::~ListVer2Mobile() = default;

void ListVer2Mobile::clearRows() {
    // The timer goes first, so no later frame adds rows for the old records; the two counters then
    // let buildRows start again from the top.
    m_buildLater.reset();
    m_built = 0;
    m_nextY = 0;
    for (const auto& row : m_listRow) {
        row->removeEventListener(CommunityView::EVENT_KEEP_ROW, this, &ListVer2Mobile::onKeepRow);
        row->removeEventListener(CHECK_VIEW, this, &ListVer2Mobile::onCheckView);
        row->dispose();
    }
    m_listRow.clear();
}

void ListVer2Mobile::setData(const CommuListData::List& records) {
    if (isDisposed()) return;
    m_keepDataList = records;
    clearRows();
    // An empty list leaves the panel bare and creates no scroller, which is why other methods test
    // m_scroller for null.
    if (records.isEmpty()) return;
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // A saved position is a share of the whole list's height: it needs every row.
    buildRows(ctrl.isScrollYperSave ? std::numeric_limits<double>::infinity() : BUILT_AT_ONCE);
    if (m_built < m_keepDataList.size())
        m_buildLater = rt::TimerHandle::frameCallback([this] { buildNextRow(); }, this);
    const bool first = !m_scroller;
    if (first) {
        m_scroller = std::make_shared<rt::TouchScroller>();
        m_scroller->setName(QStringLiteral("scroller"));
    }
    // The desktop form shows the phone's list in the same window until it has a layout of its own.
    const SettingTouchScroll::Viewport window{0, 128, 750, 1117};
    SettingTouchScroll::setDefault(*m_scroller, m_listPanel, *this, window, window);
    // The scroller survives later setData calls, so the tap watch is attached just once, when it
    // is created.
    if (first) SettingTouchScroll::watchTapVersusDrag(*m_scroller);
    if (ctrl.isScrollYperSave) {
        m_scroller->setPercentY(ctrl.scrollYper);
        m_scroller->_kell_goMover();
    }
}

void ListVer2Mobile::buildRows(double below) {
    // Tests where a row starts, not where it ends. With rows 200 high the starts lie 212 apart, so
    // a limit of 2234 builds eleven rows (the last at 2120) and leaves the twelfth, due at 2332,
    // for a later frame.
    while (m_built < m_keepDataList.size() && m_nextY < below) {
        auto row = std::make_shared<CommunityMobileRow>();
        row->setData(m_keepDataList.at(m_built));
        row->addEventListener(CommunityView::EVENT_KEEP_ROW, this, &ListVer2Mobile::onKeepRow);
        row->addEventListener(CHECK_VIEW, this, &ListVer2Mobile::onCheckView);
        row->setY(m_nextY);
        m_listPanel->addChild(row);
        m_listRow.append(row);
        m_nextY += row->getRowHeight() + ROW_GAP;
        ++m_built;
    }
}

void ListVer2Mobile::buildNextRow() {
    if (isDisposed()) return;
    // The limit lies 1 px past the next start, and each row moves m_nextY on by its height plus
    // 12, so the loop ends after a single row.
    buildRows(m_nextY + 1); // one row
    if (m_built >= m_keepDataList.size()) m_buildLater.reset();
}

void ListVer2Mobile::onKeepRow(rt::Event& event) {
    for (const auto& row : m_listRow)
        if (row.get() == event.currentTarget()) m_keepLastView = row;
}

void ListVer2Mobile::onCheckView(rt::Event& event) {
    if (m_scroller && !SettingTouchScroll::isTap(*m_scroller)) return;
    // This reference keeps the row alive through doView, even if opening the post clears the list.
    std::shared_ptr<CommunityMobileRow> row;
    for (const auto& each : m_listRow)
        if (each.get() == event.currentTarget()) row = each;
    if (!row) return;
    // The position is saved as a share of the whole list.
    buildRows(std::numeric_limits<double>::infinity());
    m_buildLater.reset();
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.isScrollYperSave = true;
    // Read after the full build and before doView: with part of the rows missing, the same offset
    // would be a share of a shorter list.
    ctrl.scrollYper = m_scroller ? m_scroller->percentY() : 0;
    row->doView();
}

void ListVer2Mobile::deleteLastView() {
    if (isDisposed() || !m_keepLastView) return;
    const qsizetype at = m_listRow.indexOf(m_keepLastView);
    if (at < 0) return;
    // Taken out of m_listRow before setData, whose clearRows reaches only rows still listed, so
    // this one is unhooked and disposed here. If the kept row is not in the present list, nothing
    // changes.
    const auto row = m_listRow.takeAt(at);
    row->removeEventListener(CommunityView::EVENT_KEEP_ROW, this, &ListVer2Mobile::onKeepRow);
    row->removeEventListener(CHECK_VIEW, this, &ListVer2Mobile::onCheckView);
    row->dispose();
    if (at < m_keepDataList.size()) m_keepDataList.removeAt(at);
    setData(CommuListData::List(m_keepDataList));
}

void ListVer2Mobile::request(const QString& memIdx, unsigned type, int pageNo) {
    // Stored for onReply, which treats comment records differently. Types other than likes and
    // comments ask for posts.
    m_type = type;
    const auto list = type == TYPE_MY_LIKE_LIST      ? CommunityProxy::MemberList::Likes
                      : type == TYPE_MY_COMMENT_LIST ? CommunityProxy::MemberList::Comments
                                                     : CommunityProxy::MemberList::Posts;
    CommunityProxy::requestMemberList(*this, list, memIdx, PAGE_SIZE, pageNo,
                                      [](ListVer2Mobile& self, const korvane7::JsonReader& parts) { self.onReply(parts); });
}

void ListVer2Mobile::requestMyList(int page, const QString& memIdx) {
    // An empty memIdx means the same member as before, so a caller can ask for further pages
    // without repeating it.
    if (!memIdx.isEmpty()) m_keepMemIdx = memIdx;
    request(m_keepMemIdx, TYPE_MY_LIST, page);
}

void ListVer2Mobile::requestMyCommentList(int page) {
    request(QString::number(ZelCtrl::gi().memIdx), TYPE_MY_COMMENT_LIST, page);
}

void ListVer2Mobile::requestMyLikeList(int page) {
    request(QString::number(ZelCtrl::gi().memIdx), TYPE_MY_LIKE_LIST, page);
}

void ListVer2Mobile::onReply(const korvane7::JsonReader& parts) {
    if (isDisposed()) return;
    const korvane7::JsonReader rows = parts.at(0)[QStringLiteral("List")];
    // The loop below pairs records[i] with rows.at(i), so fromRows has to give one record per row
    // in the same order.
    CommuListData::List records = CommuListData::fromRows(rows, true);
    // A comment opens the post it belongs to.
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QString post = rows.at(i)[QStringLiteral("BoardIdx_P")].asText(QStringLiteral(""));
        if (m_type == TYPE_MY_COMMENT_LIST && !post.isEmpty()) records[i].boardIdx = post;
    }
    setData(records);
}

void ListVer2Mobile::dispose() {
    // The flag is set before the teardown, so a late reply or frame callback meets isDisposed and
    // returns.
    if (!markDisposed()) return;
    clearRows();
    m_keepLastView.reset();
    m_keepDataList.clear();
    if (m_scroller) m_scroller->removeAllListeners();
    m_scroller.reset();
    removeChildren();
    korvane7::Section::dispose();
}

} // namespace zel
