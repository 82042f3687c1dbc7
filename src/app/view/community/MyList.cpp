/*
 * Shows a member's posts, comments or likes in pages inside a scroll pane, with a notice when
 * there are none. Each request method ends in request, which stores the kind; the reply passes
 * through onReply, which updates the navigator and resets the pane before showPage lays out the
 * rows. The navigator holds the current page and m_type the current kind, so refreshPage can
 * repeat the last request from those two. m_listRow and m_keepDataList share their indexes, which
 * deleteLastView needs to drop the right entry.
 */
#include "app/view/community/MyList.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/CommunityView.h"
#include "app/model/CommunityProxy.h"
#include "app/model/module/TfAsister.h"
#include "app/view/common/PageNavigator.h"
#include "app/view/study/template/component/PlaceInstead.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/community/MyListRow.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

namespace {

// Any kind other than comments and likes gets the text for posts, the same fallback request uses
// when choosing the service list.
QString emptyTextOf(unsigned kind) {
    if (kind == MyList::TYPE_MY_COMMENT_LIST) return MyList::EMPTY_COMMENTS;
    if (kind == MyList::TYPE_MY_LIKE_LIST) return MyList::EMPTY_LIKES;
    return MyList::EMPTY_POSTS;
}

} // namespace

MyList::MyList() : SymbolView(QStringLiteral("MyList")) {
    sectionName = NAME;
    setName(QStringLiteral("myList"));
    m_zeroItem = part(QStringLiteral("zeroItem"));
    m_zeroText = part<rt::TextField>(QStringLiteral("zeroText"));
    m_pageNav = placeInstead(*this, symbolName(), QStringLiteral("pageNav"), std::make_shared<PageNavigator>());
    m_zeroItem->setVisible(false);
    m_zeroText->setVisible(false);
    TfAsister::sizeAndLetterSpacing(*m_zeroText, 28, -0.8);
    ScrollPane::Numbers numbers;
    // The step divides by the same MAX_SEEK that setMaximum receives below, so step and range have
    // to change together.
    numbers.stepSize = LINE_HEIGHT / MAX_SEEK;
    numbers.wheelMinRows = 0;
    numbers.barPlace = {BAR_X, INIT_START_Y};
    numbers.trackLength = BAR_LENGTH;
    numbers.barLook = 2;
    m_pane = std::make_shared<ScrollPane>(numbers, part(QStringLiteral("maskMc")));
    m_pane->setMaximum(MAX_SEEK);
    addChild(m_pane);
    m_pageNav->addEventListener(PageNavigator::EVENT_PAGE_REQUEST, this, &MyList::onPageRequest);
}

MyList::~MyList() = default;

void MyList::requestMyList(uint page, const QString& memIdx) {
    // An empty memIdx keeps the member asked for before.
    if (!memIdx.isEmpty()) m_keepMemIdx = memIdx;
    request(TYPE_MY_LIST, page);
}

void MyList::requestMyCommentList(uint page) {
    request(TYPE_MY_COMMENT_LIST, page);
}

void MyList::requestMyLikeList(uint page) {
    request(TYPE_MY_LIKE_LIST, page);
}

void MyList::refreshPage() {
    if (isDisposed()) return;
    request(m_type, m_pageNav->getPage());
}

void MyList::onPageRequest() {
    refreshPage();
}

void MyList::request(unsigned kind, uint page) {
    if (isDisposed()) return;
    m_type = kind;
    // Prepares the notice without showing it; showPage decides on that once the rows are known.
    m_zeroText->setText(emptyTextOf(kind));
    // Posts may belong to another member, while comments and likes are asked for under the
    // signed-in member's own number.
    const QString member = kind == TYPE_MY_LIST ? m_keepMemIdx : QString::number(ZelCtrl::gi().memIdx);
    const auto list = kind == TYPE_MY_LIKE_LIST      ? CommunityProxy::MemberList::Likes
                      : kind == TYPE_MY_COMMENT_LIST ? CommunityProxy::MemberList::Comments
                                                     : CommunityProxy::MemberList::Posts;
    CommunityProxy::requestMemberList(*this, list, member, PAGE_SIZE, int(page),
                                      [](MyList& self, const korvane7::JsonReader& parts) { self.onReply(parts); });
}

void MyList::onReply(const korvane7::JsonReader& parts) {
    if (isDisposed()) return;
    // Without its count part the answer stands for one page.
    const uint total = parts.size() > 1 ? uint(std::max(0, parts.at(1)[QStringLiteral("Count")].at(0)[QStringLiteral("TotCount")].asInt()))
                                        : 1;
    // Set before showPage, which reads the navigator's page to decide on the empty notice.
    m_pageNav->setTotal(PAGE_SIZE, total);
    m_pane->reset();
    showPage(parts.at(0)[QStringLiteral("List")].raw().toArray());
}

void MyList::clearRows() {
    for (const auto& row : m_listRow) {
        row->removeEventListener(CommunityView::EVENT_KEEP_MYROW, this, &MyList::onKeepRow);
        row->dispose();
    }
    m_listRow.clear();
    // The kept row does not outlive its page: after a page change deleteLastView does nothing
    // until a new row reports itself.
    if (m_keepLastView) m_keepLastView->dispose();
    m_keepLastView.reset();
}

void MyList::showPage(const QJsonArray& rows) {
    m_keepDataList = rows;
    clearRows();
    m_zeroText->setVisible(false);
    m_zeroItem->setVisible(false);
    if (rows.isEmpty()) {
        // Only an empty first page means the list has nothing; a later page without rows stays
        // blank with no notice.
        if (m_pageNav->getPage() == 1) {
            m_zeroText->setVisible(true);
            m_zeroItem->setVisible(true);
        }
        return;
    }
    double x = INIT_START_X;
    double y = INIT_START_Y;
    for (const QJsonValue& each : rows) {
        auto row = std::make_shared<MyListRow>();
        row->setData(korvane7::JsonReader(each));
        row->addEventListener(CommunityView::EVENT_KEEP_MYROW, this, &MyList::onKeepRow);
        row->setPosition(x, y);
        m_pane->content()->addChild(row);
        m_listRow.append(row);
        x += GAP_X;
        // Wraps as soon as x reaches WRAP_X, so no row is placed at that x or beyond.
        if (x >= WRAP_X) {
            x = INIT_START_X;
            y += GAP_Y;
        }
    }
}

void MyList::onKeepRow(rt::Event& event) {
    // currentTarget is the row the listener sits on, even if the event began in one of its
    // children.
    for (const auto& row : m_listRow)
        if (row.get() == event.currentTarget()) m_keepLastView = row;
}

void MyList::deleteLastView() {
    if (isDisposed() || !m_keepLastView) return;
    const qsizetype at = m_listRow.indexOf(m_keepLastView);
    if (at < 0) return;
    // Edits a copy, as showPage stores the array and rebuilds the rows from it. Removing the last
    // entry of page 1 therefore brings up the empty notice without asking the service.
    QJsonArray rest = m_keepDataList;
    if (at < rest.size()) rest.removeAt(at);
    showPage(rest);
}

void MyList::scrollEH(int delta) {
    // dispose also disposes the pane, so scrolling is ignored from then on.
    if (!isDisposed()) m_pane->scrollEH(delta);
}

void MyList::dispose() {
    if (isDisposed()) return;
    m_pageNav->removeEventListener(PageNavigator::EVENT_PAGE_REQUEST, this, &MyList::onPageRequest);
    // Rows are unhooked and disposed while the pane that holds them still exists; navigator, pane
    // and base follow.
    clearRows();
    m_pageNav->dispose();
    m_pane->dispose();
    SymbolView::dispose();
}

} // namespace zel
