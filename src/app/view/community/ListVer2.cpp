/*
 * Fills a grid of post cards from a list of records and replaces it whole when another page
 * arrives. A page request goes through requestPage to the service, and its reply comes back
 * through onReply to setData, the same method the screen calls. m_listRow and m_keepDataList run
 * in step, index for index, and deleteLastView depends on that. A card has to report itself with
 * EVENT_KEEP_ROW before changeLike or deleteLastView has anything to act on.
 */
#include "app/view/community/ListVer2.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/CommunityView.h"
#include "app/model/CommunityProxy.h"
#include "app/model/module/LimitFunction.h"
#include "app/view/common/PageNavigator.h"
#include "app/view/study/template/component/PlaceInstead.h"
#include "app/view/community/HeartGuide.h"
#include "app/view/community/RowVer2.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"

namespace zel {

ListVer2::ListVer2() : SymbolView(QStringLiteral("ListVer2")) {
    sectionName = NAME;
    setName(QStringLiteral("list"));
    m_writeBtn = part(QStringLiteral("writeBtn"));
    m_pageNav = placeInstead(*this, symbolName(), QStringLiteral("pageNav"), std::make_shared<PageNavigator>());
    m_listPanel = std::make_shared<rt::Sprite>();
    m_listPanel->setName(QStringLiteral("listPanel"));
    addChild(m_listPanel);
    m_writeBtn->addEventListener(rt::MouseEvent::CLICK, this, &ListVer2::onWrite);
    m_pageNav->addEventListener(PageNavigator::EVENT_PAGE_REQUEST, this, &ListVer2::onPageRequest);
    // Added after listPanel, so the guide stays above cards that setData puts inside the panel
    // later.
    if (!ZelCtrl::gi().isUseHeart) {
        m_heartGuide = std::make_shared<HeartGuide>();
        addChild(m_heartGuide);
        m_heartGuide->addEventListener(rt::MouseEvent::CLICK, this, &ListVer2::onGuideClick);
    }
}

ListVer2::~ListVer2() = default;

void ListVer2::clearRows() {
    for (const auto& row : m_listRow) {
        row->removeEventListener(CommunityView::EVENT_KEEP_ROW, this, &ListVer2::onKeepRow);
        row->dispose();
    }
    m_listRow.clear();
}

void ListVer2::setData(const CommuListData::List& records, bool isNext) {
    Q_UNUSED(isNext);
    if (isDisposed()) return;
    m_keepDataList = records;
    clearRows();
    double x = INIT_START_X;
    double y = INIT_START_Y;
    for (const CommuListData& record : records) {
        auto row = std::make_shared<RowVer2>();
        row->setData(record);
        row->addEventListener(CommunityView::EVENT_KEEP_ROW, this, &ListVer2::onKeepRow);
        row->setPosition(x, y);
        m_listPanel->addChild(row);
        m_listRow.append(row);
        // The second column starts at 352 + 449 = 801, still within LAST_X (802); the next step
        // gives 1250, so x returns to 352 and y moves down. Six records thus fill rows at y 147,
        // 384 and 621.
        x += GAP_X;
        if (x > LAST_X) {
            x = INIT_START_X;
            y += GAP_Y;
        }
    }
}

void ListVer2::onKeepRow(rt::Event& event) {
    for (const auto& row : m_listRow) {
        if (row.get() != event.currentTarget()) continue;
        m_keepLastView = row;
        // The card's menu opens over its neighbours.
        m_listPanel->addChild(row);
    }
}

void ListVer2::onWrite() {
    // The community limit is asked before the event goes out, so a refused member stays on the
    // list.
    if (isDisposed() || !LimitFunction::checkCommunity()) return;
    korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(CommunityView::EVENT_GO_WRITE));
    dispatchEvent(event);
}

// Serves both the click and dispose; the null test makes a call harmless when the guide was not
// built or is already gone.
void ListVer2::onGuideClick() {
    if (!m_heartGuide) return;
    m_heartGuide->removeEventListener(rt::MouseEvent::CLICK, this, &ListVer2::onGuideClick);
    m_heartGuide->dispose();
    m_heartGuide.reset();
}

void ListVer2::onPageRequest() {
    requestPage(m_pageNav->getPage());
}

void ListVer2::refreshList() {
    if (isDisposed()) return;
    requestPage(m_pageNav->getPage());
}

void ListVer2::requestPage(uint page) {
    if (isDisposed()) return;
    CommunityProxy::requestBoardPage(*this, int(page), PAGE_SIZE,
                                     [](ListVer2& self, const korvane7::JsonReader& list) { self.onReply(list); });
}

void ListVer2::onReply(const korvane7::JsonReader& list) {
    // The reply can arrive after the list was closed, so it is dropped here before its rows are
    // parsed.
    if (isDisposed()) return;
    setData(CommuListData::fromRows(list));
}

void ListVer2::changeLike() {
    if (m_keepLastView) m_keepLastView->changeLikeOutside();
}

void ListVer2::deleteLastView() {
    if (isDisposed() || !m_keepLastView) return;
    const qsizetype at = m_listRow.indexOf(m_keepLastView);
    // The kept card is released first, so a repeated call does nothing. setData leaves
    // m_keepLastView alone, so the card may belong to an earlier page; indexOf then gives -1 and
    // the present page stays as it is.
    m_keepLastView.reset();
    if (at < 0) return;
    if (at < m_keepDataList.size()) m_keepDataList.removeAt(at);
    // Passes a copy, because setData assigns its argument to m_keepDataList.
    setData(CommuListData::List(m_keepDataList));
}

void ListVer2::dispose() {
    if (isDisposed()) return;
    m_writeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ListVer2::onWrite);
    m_pageNav->removeEventListener(PageNavigator::EVENT_PAGE_REQUEST, this, &ListVer2::onPageRequest);
    clearRows();
    m_keepLastView.reset();
    onGuideClick();
    m_pageNav->dispose();
    SymbolView::dispose();
}

} // namespace zel
