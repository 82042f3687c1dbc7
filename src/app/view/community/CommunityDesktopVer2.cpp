/*
 * Drives the desktop community screen by swapping pages on stacked sprites. m_currentSection is
 * the page that Back and a finished save look at first; the board, the member list and the friends
 * list exclude one another, because clearMiddle runs before each of them is made. Opening the
 * board or a post takes two steps: requestList and makeViewPage only send a request, and
 * makeListPage or updateComment builds the page once rows are handed in. When a closed page leaves
 * nothing to return to, prevReturnBack decides from m_prevSectionNameGrp, which keeps the newest
 * name first.
 */
#include "app/view/community/CommunityDesktopVer2.h"

#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/CommunityProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/CommuRequestData.h"
#include "app/view/community/CommunityBg.h"
#include "app/view/community/CommunityMenu.h"
#include "app/view/community/FriendList.h"
#include "app/view/community/ListPageDesktop.h"
#include "app/view/community/ListVer2.h"
#include "app/view/community/MemInfo.h"
#include "app/view/community/MyList.h"
#include "app/view/community/ViewVer2.h"
#include "app/view/community/WritePage.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/system/Log.h"
#include "runtime/display/Sprite.h"

#include <QJsonObject>

namespace zel {

namespace {

std::shared_ptr<rt::Sprite> layer(const QString& name) {
    auto sprite = std::make_shared<rt::Sprite>();
    sprite->setName(name);
    return sprite;
}

} // namespace

CommunityDesktopVer2::CommunityDesktopVer2() {
    m_bottomArea = layer(QStringLiteral("bottomArea"));
    m_middleArea = layer(QStringLiteral("middleArea"));
    m_topArea = layer(QStringLiteral("topArea"));
    // The order of these three calls sets the depth: a later child is drawn over an earlier one.
    addChild(m_bottomArea);
    addChild(m_middleArea);
    addChild(m_topArea);
    // The host is given the middle sprite by reference, so the sprite must be made first.
    m_middle = std::make_unique<PageHost>(*m_middleArea);
    m_bg = std::make_shared<CommunityBg>();
    m_bg->setName(QStringLiteral("bg"));
    m_bottomArea->addChild(m_bg);
    m_menu = std::make_shared<CommunityMenu>();
    m_topArea->addChild(m_menu);
    addEventListener(CommunityView::EVENT_REMOVE_KEEP, this, &CommunityDesktopVer2::onRemoveKeep);
    addEventListener(CommunityView::EVENT_LIKE_CHANGE, this, &CommunityDesktopVer2::onLikeChange);
}

CommunityDesktopVer2::~CommunityDesktopVer2() = default;

// --- pages

void CommunityDesktopVer2::showListPage(const std::shared_ptr<korvane7::Section>& page) {
    // Pushing the page's name is left to the caller: makeListPage replaces the whole stack, the
    // other two prepend to it.
    m_middle->show(page);
    m_currentSection = page;
}

void CommunityDesktopVer2::clearMiddle() {
    m_middle->clear();
    // This has to run before the resets below, since null members would leave nothing to compare
    // with. A write or update page that is current matches none of the three and stays current.
    for (const std::shared_ptr<korvane7::Section>& gone : {std::shared_ptr<korvane7::Section>(m_list),
                                                           std::shared_ptr<korvane7::Section>(m_myList),
                                                           std::shared_ptr<korvane7::Section>(m_friendList)})
        if (gone && gone == m_currentSection) m_currentSection.reset();
    m_list.reset();
    m_myList.reset();
    m_friendList.reset();
    disposeView();
}

void CommunityDesktopVer2::disposeWritePage() { dropPage(m_writePage); }

void CommunityDesktopVer2::disposeCurrent() {
    // A current page that is not the write page, the update page or the post view is taken to be a
    // list page, and clearMiddle then closes all that it covers.
    if (!m_currentSection) return;
    if (m_currentSection == m_writePage) disposeWritePage();
    else if (m_currentSection == m_updatePage) disposeUpdatePage();
    else if (m_currentSection == m_view) disposeView();
    else clearMiddle();
    m_currentSection.reset();
}

void CommunityDesktopVer2::makeListPage(const CommuListData::List& rows) {
    if (isDisposed()) return;
    disposeCurrent();
    // Still needed after disposeCurrent: if the write page was current, only that page has gone,
    // and the old list and post view are still held.
    clearMiddle();
    m_list = std::make_shared<ListVer2>();
    showListPage(m_list);
    // The board is the root, so older names are dropped. Back from here takes this single name,
    // which is not one of those that reload the board, and leaves for the front.
    m_prevSectionNameGrp = {ListPageDesktop::NAME};
    m_list->setData(rows);
}

void CommunityDesktopVer2::makeWritePage() {
    if (isDisposed()) return;
    // A second call replaces the open write page with a fresh one. The list and the post view
    // beneath are not touched, so closeWritePage can return to the board.
    disposeWritePage();
    m_writePage = std::make_shared<WritePage>();
    addChild(m_writePage); // above all three layers
    m_writePage->init();
    m_prevSectionNameGrp.prepend(WritePage::NAME);
    m_currentSection = m_writePage;
}

void CommunityDesktopVer2::makeUpdatePage(const CommuListData* record) {
    if (isDisposed()) return;
    openUpdatePage(record, *m_topArea);
}

void CommunityDesktopVer2::makeMemInfo(const QString& memIdx) {
    if (isDisposed()) return;
    m_requestMemIdx = memIdx;
    send(BaseView::MAKE_LOADING);
    // Each card is matched with its own request; the overlay goes down with the reply even when
    // the screen has gone meanwhile.
    std::weak_ptr<CommunityDesktopVer2> screen = sharedAs<CommunityDesktopVer2>();
    // The callback holds only a weak pointer, so a slow reply does not keep the screen alive. It
    // captures memIdx by value because m_requestMemIdx may have moved on to a later request by
    // then.
    CommunityProxy::requestMemberCard(memIdx, [screen, memIdx](const korvane7::JsonReader& row) {
        if (auto alive = screen.lock(); alive && !alive->isDisposed()) {
            // toObject() gives an empty object for a null or any other non-object value, so such
            // replies end in the log branch together with a really empty card.
            QJsonObject card = row.raw().toObject();
            if (card.isEmpty()) {
                korvane7::Log::send(QStringLiteral("CommunityDesktopVer2: no member card for ") + memIdx);
            } else {
                card.insert(QStringLiteral("MemIdx"), memIdx);
                alive->showMemInfo(korvane7::JsonReader(card));
            }
        }
        send(BaseView::REMOVE_LOADING);
    });
}

void CommunityDesktopVer2::showMemInfo(const korvane7::JsonReader& card) {
    // The card does not become m_currentSection, so Back keeps acting on the page below it. This
    // extra shared pointer can keep that page object alive after it is closed, until the next card
    // or dispose().
    m_backSection = m_currentSection;
    disposeMemInfo();
    m_memInfo = std::make_shared<MemInfo>();
    m_topArea->addChild(m_memInfo);
    m_memInfo->setData(card);
}

void CommunityDesktopVer2::makeViewPage(const CommuListData* record) {
    if (isDisposed()) return;
    // A null record asks again for the post in keepLastViewData. Only boardIdx is used; the page
    // itself is built by updateComment.
    const CommuListData& post = record ? *record : keepLastViewData;
    send(BaseView::MAKE_LOADING);
    CommuRequestData request;
    request.type = CommuRequestData::VIEW_AND_REPLY;
    request.boardIdx = post.boardIdx;
    send(ZelCMD::COMMUNITY_REQUEST, request);
}

void CommunityDesktopVer2::updateComment(const CommuListData::List& rows) {
    if (isDisposed()) return;
    // Taken down before the empty check, so that a reply without rows does not leave the loading
    // overlay up.
    send(BaseView::REMOVE_LOADING);
    if (rows.isEmpty()) {
        // The post is gone (deleted meanwhile): what is open stays.
        korvane7::Log::send(QStringLiteral("CommunityDesktopVer2: the post has no rows"));
        return;
    }
    // Rows for a post always get a new view; the one before is closed first, so two never stack up
    // on the top layer.
    disposeView();
    m_view = std::make_shared<ViewVer2>();
    m_topArea->addChild(m_view);
    m_view->setCommentData(rows);
    if (m_memInfo) m_topArea->addChild(m_memInfo); // an open member card stays on top
    m_prevSectionNameGrp.prepend(ViewVer2::NAME);
    m_currentSection = m_view;
}

void CommunityDesktopVer2::makeMyList(unsigned kind, const QString& memIdx) {
    if (isDisposed()) return;
    clearMiddle();
    disposeMemInfo();
    m_myList = std::make_shared<MyList>();
    // Only the first kind takes a member and a page number. A kind that matches none of the three
    // starts no request here, yet the page is still shown.
    if (kind == MyList::TYPE_MY_LIST) m_myList->requestMyList(1, memIdx);
    else if (kind == MyList::TYPE_MY_COMMENT_LIST) m_myList->requestMyCommentList();
    else if (kind == MyList::TYPE_MY_LIKE_LIST) m_myList->requestMyLikeList();
    showListPage(m_myList);
    // With the board open the stack goes from {board} to {MyList, board}. Back then clears the
    // middle, takes MyList and requests the board, and makeListPage resets the stack to {board}.
    m_prevSectionNameGrp.prepend(MyList::NAME);
}

void CommunityDesktopVer2::makeMyFriendList() {
    if (isDisposed()) return;
    clearMiddle();
    m_friendList = std::make_shared<FriendList>();
    m_friendList->requestList();
    showListPage(m_friendList);
    m_prevSectionNameGrp.prepend(FriendList::NAME);
}

// --- back, saves and deletes

bool CommunityDesktopVer2::closeWritePage() {
    disposeWritePage();
    // Only the board counts as a page to return to. Over a member or friends list this gives
    // false, and prevReturnBack goes on to the name stack.
    if (!m_list) return false;
    m_currentSection = m_list;
    return true;
}

bool CommunityDesktopVer2::closeView() {
    disposeView();
    // The list was kept under the post, so nothing is loaded again here. The board and the member
    // list are never both set.
    if (m_list) m_currentSection = m_list;
    else if (m_myList) m_currentSection = m_myList;
    return m_currentSection != nullptr;
}

bool CommunityDesktopVer2::closeUpdatePage() {
    disposeUpdatePage();
    // An update page opened from a post returns to that post first and to the board only when no
    // post is open.
    if (m_view) m_currentSection = m_view;
    else if (m_list) m_currentSection = m_list;
    return m_currentSection != nullptr;
}

void CommunityDesktopVer2::prevReturnBack() {
    if (isDisposed()) return;
    // A copy is taken because the close helpers change m_currentSection; it also keeps the page
    // alive until this method ends. The null tests below matter, as a null current would equal a
    // page pointer that is null too.
    const auto current = m_currentSection;
    if (current && current == m_writePage) {
        if (closeWritePage()) return;
    } else if (current && current == m_view) {
        if (closeView()) return;
    } else if (current && current == m_updatePage) {
        if (closeUpdatePage()) return;
    } else if (current && (current == m_myList || current == m_friendList)) {
        clearMiddle();
    }
    // Reached when the closed page left nothing to show, when a member or friends list was
    // cleared, or when the board or no page was current. An empty stack leads to the front.
    const QString name = m_prevSectionNameGrp.isEmpty() ? QString() : m_prevSectionNameGrp.takeFirst();
    if (name == FriendList::NAME || name == MyList::NAME || name == ViewVer2::NAME || name == WritePage::NAME)
        requestList();
    else
        send(ZelCMD::START_FRONT);
}

void CommunityDesktopVer2::insertOk() {
    if (isDisposed()) return;
    if (m_currentSection && m_currentSection == m_writePage) closeWritePage();
    else if (m_currentSection && m_currentSection == m_updatePage) closeUpdatePage();
    // These are separate tests, not alternatives: an open post and the list beneath it may both
    // show the saved text, so each page still held is refreshed.
    if (m_view) m_view->refreshUpdate();
    if (m_list) m_list->refreshList();
    if (m_myList) m_myList->refreshPage();
}

void CommunityDesktopVer2::onRemoveKeep() {
    if (isDisposed()) return;
    if (m_myList) m_myList->deleteLastView();
    if (m_list) m_list->deleteLastView();
    // The post view closes after the lists have dropped their row, and closeView makes the board
    // or member list current.
    if (m_view) closeView();
}

void CommunityDesktopVer2::onLikeChange() {
    if (m_list) m_list->changeLike();
}

void CommunityDesktopVer2::writeAddEvent() {
    // Without this return a null current would equal a null m_writePage, and addEvents() would be
    // called through a null pointer.
    if (!m_currentSection) return;
    if (m_currentSection == m_writePage) m_writePage->addEvents();
    else if (m_currentSection == m_updatePage) m_updatePage->addEvents();
}

void CommunityDesktopVer2::requestList(bool isSelf) {
    Q_UNUSED(isSelf);
    if (isDisposed()) return;
    // The reply's rows build a new board through makeListPage; the open page stays until then.
    send(BaseView::MAKE_LOADING);
    CommuRequestData list;
    list.requestList(1, CommunityView::LIST_LEN_DESKTOP);
    send(ZelCMD::COMMUNITY_REQUEST, list);
}

void CommunityDesktopVer2::changeScroll(int delta) {
    if (isDisposed()) return;
    // The post view takes the wheel only while it is current. With another page over it, the delta
    // goes to the member or friends list, if one is held.
    if (m_view && m_currentSection == m_view) m_view->scrollEH(delta);
    else if (m_myList) m_myList->scrollEH(delta);
    else if (m_friendList) m_friendList->scrollEH(delta);
}

void CommunityDesktopVer2::dispose() {
    if (isDisposed()) return;
    removeEventListener(CommunityView::EVENT_REMOVE_KEEP, this, &CommunityDesktopVer2::onRemoveKeep);
    removeEventListener(CommunityView::EVENT_LIKE_CHANGE, this, &CommunityDesktopVer2::onLikeChange);
    // Also closes the post view and forgets a current list page, so the m_currentSection step
    // further down deals only with what is left.
    clearMiddle();
    disposeWritePage();
    disposeUpdatePage();
    disposeMemInfo();
    if (m_bg) m_bg->dispose();
    m_bg.reset();
    if (m_menu) m_menu->dispose();
    m_menu.reset();
    m_prevSectionNameGrp.clear();
    if (m_currentSection) m_currentSection->dispose();
    m_currentSection.reset();
    if (m_backSection) m_backSection->dispose();
    m_backSection.reset();
    Community::dispose();
}

} // namespace zel
