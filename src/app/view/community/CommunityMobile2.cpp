/*
 * Drives the phone form of the community, where one page at a time is in front and those beneath
 * it are hidden or kept for the way back. Menu and row events lead to requests, and the rows that
 * come back build a list or a post view. m_currentSection tells prevReturnBack what to close; that
 * method goes by the pages still held and does not read the name stack. Row menus open a sheet
 * whose choice acts on the post or comment stored in CommunityValue.
 */
#include "app/view/community/CommunityMobile2.h"

#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/CommunityProxy.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/data/JsonReader.h"

#include <QJsonObject>
#include "app/model/vo/CommuRequestData.h"
#include "app/model/vo/CommunityValue.h"
#include "app/view/common/CommonSubMenu.h"
#include "app/view/community/CommunityBg.h"
#include "app/view/community/CommunityMenuMobile.h"
#include "app/view/community/FriendList.h"
#include "app/view/community/ListVer2Mobile.h"
#include "app/view/community/MemInfo.h"
#include "app/view/community/WritePage.h"
#include "app/view/community/ViewVer2.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "runtime/display/Sprite.h"

namespace zel {

CommunityMobile2::CommunityMobile2() {
    m_bottomLayer = std::make_shared<rt::Sprite>();
    m_middleLayer = std::make_shared<rt::Sprite>();
    m_topLayer = std::make_shared<rt::Sprite>();
    m_bottomLayer->setName(QStringLiteral("bottomLayer"));
    m_middleLayer->setName(QStringLiteral("middleLayer"));
    m_topLayer->setName(QStringLiteral("topLayer"));
    addChild(m_bottomLayer);
    addChild(m_middleLayer);
    addChild(m_topLayer);
    m_middle = std::make_unique<PageHost>(*m_middleLayer);
    m_bg = std::make_shared<CommunityBg>();
    m_bg->setName(QStringLiteral("bg"));
    m_bottomLayer->addChild(m_bg);
    m_menu = std::make_shared<CommunityMenuMobile>();
    m_topLayer->addChild(m_menu);
    addEventListener(CommunityView::EVENT_ROW_MENU, this, &CommunityMobile2::onRowMenu);
    addEventListener(CommunityView::EVENT_REMOVE_KEEP, this, &CommunityMobile2::onRemoveKeep);
}

CommunityMobile2::~CommunityMobile2() = default;

// Closes the middle pages: the lists, the friends list, the write page and the post view; a write
// page opened over a list or a post spares those two.
void CommunityMobile2::removeMiddle(const QString& spare) {
    // WritePage::NAME is the only value of spare that changes anything; with any other, all the
    // middle pages close.
    const bool keepListAndView = spare == WritePage::NAME;
    // The friends list goes even when a write page opens. No post list is lost by that, because
    // the two are never held together: each is made only after removeMiddle() has cleared the
    // other.
    if (!keepListAndView || m_friendList) clearMiddle();
    if (!keepListAndView) disposeView();
    disposeWritePage();
}

void CommunityMobile2::clearMiddle() {
    m_middle->clear();
    // Compared before the two resets, while the pointers still tell which page was current. Unlike
    // the desktop form, this leaves the post view open, so callers that want it closed call
    // disposeView themselves.
    if (m_currentSection && (m_currentSection == m_list || m_currentSection == m_friendList)) m_currentSection.reset();
    m_list.reset();
    m_friendList.reset();
}

void CommunityMobile2::showMiddle(const std::shared_ptr<korvane7::Section>& page) {
    m_middle->show(page);
    m_currentSection = page;
}

void CommunityMobile2::disposeWritePage() {
    if (!m_writePage) return;
    // Undoes the hiding done in makeWritePage. Each way of closing the write page comes through
    // here, so the post cannot stay invisible beneath a page that has gone.
    if (m_view) m_view->setVisible(true);
    dropPage(m_writePage);
}

void CommunityMobile2::makeListPage(const CommuListData::List& rows) {
    if (isDisposed()) return;
    removeMiddle();
    m_list = std::make_shared<ListVer2Mobile>();
    showMiddle(m_list);
    m_prevSectionNameGrp = {ListVer2Mobile::NAME};
    // Set before the rows are handed over. The same list class serves the board and a member's
    // lists, and this flag tells them apart.
    CommunityValue::gi().isMainBoard = true;
    m_list->setData(rows);
}

void CommunityMobile2::makeMyList(unsigned kind, const QString& memIdx) {
    if (isDisposed()) return;
    removeMiddle();
    CommunityValue::gi().isMainBoard = false;
    m_list = std::make_shared<ListVer2Mobile>();
    showMiddle(m_list);
    m_prevSectionNameGrp = {ListVer2Mobile::NAME};
    disposeMemInfo();
    // The page is already on the middle layer when its request starts. A kind outside these three
    // leaves it shown without a request.
    if (kind == ListVer2Mobile::TYPE_MY_LIST) m_list->requestMyList(1, memIdx);
    else if (kind == ListVer2Mobile::TYPE_MY_COMMENT_LIST) m_list->requestMyCommentList();
    else if (kind == ListVer2Mobile::TYPE_MY_LIKE_LIST) m_list->requestMyLikeList();
    m_prevSectionNameGrp.prepend(QStringLiteral("MyList"));
}

void CommunityMobile2::makeMyFriendList() {
    if (isDisposed()) return;
    removeMiddle();
    CommunityValue::gi().isMainBoard = false;
    m_friendList = std::make_shared<FriendList>();
    showMiddle(m_friendList);
    m_friendList->requestList();
    m_prevSectionNameGrp.prepend(FriendList::NAME);
}

void CommunityMobile2::makeWritePage() {
    // A second call while a write page is held does nothing, so what has been typed is kept.
    if (isDisposed() || m_writePage) return;
    removeMiddle(WritePage::NAME);
    m_writePage = std::make_shared<WritePage>();
    addChild(m_writePage); // above all layers; the bar's title still shows
    // The post under a comment page hides: its own header would stand over the bar's title.
    if (m_view) m_view->setVisible(false);
    m_writePage->init();
    m_currentSection = m_writePage;
}

void CommunityMobile2::makeUpdatePage(const CommuListData* record) {
    if (isDisposed()) return;
    openUpdatePage(record, *m_topLayer);
}

void CommunityMobile2::makeMemInfo(const QString& memIdx) {
    if (isDisposed()) return;
    m_requestMemIdx = memIdx;
    send(BaseView::MAKE_LOADING);
    // The overlay goes down with the reply even when the screen has gone meanwhile.
    std::weak_ptr<CommunityMobile2> screen = sharedAs<CommunityMobile2>();
    CommunityProxy::requestMemberCard(memIdx, [screen, memIdx](const korvane7::JsonReader& row) {
        if (auto alive = screen.lock(); alive && !alive->isDisposed()) alive->showMemInfo(row, memIdx);
        send(BaseView::REMOVE_LOADING);
    });
}

void CommunityMobile2::showMemInfo(const korvane7::JsonReader& row, const QString& memIdx) {
    if (!row.isObject()) {
        korvane7::Log::send(QStringLiteral("CommunityMobile2: no member card for ") + memIdx);
        // Returning before disposeMemInfo leaves a card that is already open in place.
        return;
    }
    QJsonObject fields = row.raw().toObject();
    // Stores the requested id in the card, replacing a MemIdx the reply may carry.
    fields.insert(QStringLiteral("MemIdx"), memIdx);
    disposeMemInfo();
    m_memInfo = std::make_shared<MemInfo>();
    m_topLayer->addChild(m_memInfo);
    m_memInfo->setData(korvane7::JsonReader(fields));
}

void CommunityMobile2::makeViewPage(const CommuListData* record) {
    if (isDisposed()) return;
    // With a null record, the post in keepLastViewData is requested again.
    const CommuListData& post = record ? *record : keepLastViewData;
    disposeWritePage();
    send(BaseView::MAKE_LOADING);
    CommuRequestData request;
    request.type = CommuRequestData::VIEW_AND_REPLY;
    request.boardIdx = post.boardIdx;
    send(ZelCMD::COMMUNITY_REQUEST, request);
}

void CommunityMobile2::updateComment(const CommuListData::List& rows) {
    if (isDisposed()) return;
    // Closes the write page, if any, even when the reply turns out to be empty; the post hidden
    // under it is then visible again.
    disposeWritePage();
    send(BaseView::REMOVE_LOADING);
    if (rows.isEmpty()) {
        // The post is gone (deleted meanwhile): the list stays as it is.
        korvane7::Log::send(QStringLiteral("CommunityMobile2: the post has no rows"));
        return;
    }
    // The list is hidden, not removed, so that Back can show the same object without a new
    // request. prevReturnBack and removeKeep make it visible again.
    if (m_list) m_list->setVisible(false);
    disposeView();
    m_view = std::make_shared<ViewVer2>();
    m_topLayer->addChild(m_view);
    m_view->setCommentData(rows);
    m_prevSectionNameGrp.prepend(ViewVer2::NAME);
    m_currentSection = m_view;
}

void CommunityMobile2::insertOk() {
    if (isDisposed()) return;
    if (m_currentSection && m_currentSection == m_writePage) {
        disposeWritePage();
        changeTitle(QStringLiteral("커뮤니티"));
    }
    if (m_currentSection && m_currentSection == m_updatePage) disposeUpdatePage();
    // If closing a form left nothing current, the post view takes over, or else the list, which
    // may itself be null. The cast gives both branches of the conditional a common type.
    if (!m_currentSection) m_currentSection = m_view ? std::shared_ptr<korvane7::Section>(m_view) : m_list;
    if (m_view) m_view->refreshUpdate();
}

void CommunityMobile2::viewAddEvent() {
    // A refused comment: its page has gone, the post shows again.
    if (m_writePage && m_writePage->isDisposed()) disposeWritePage();
}

void CommunityMobile2::writeAddEvent() {
    // Goes by the forms that exist, not by m_currentSection, so both get the call if both are
    // held.
    if (m_writePage) m_writePage->addEvents();
    if (m_updatePage) m_updatePage->addEvents();
}

void CommunityMobile2::prevReturnBack() {
    if (isDisposed()) return;
    if (m_subMenu.isOpen()) {
        // Back with the action sheet open cancels it.
        m_subMenu.close();
        return;
    }
    // Three cases share this path: the write page is current, nothing is current and no write page
    // is held, or the write page has been disposed while its pointer remains. After a deleted post
    // is closed, for instance, current can be null with the list still held, and Back makes that
    // list current.
    if ((m_currentSection && m_currentSection == m_writePage) || (!m_currentSection && !m_writePage) ||
        (m_writePage && m_writePage->isDisposed())) {
        // The write page closes (or the first list has not arrived): show what is held.
        disposeWritePage();
        changeTitle(QStringLiteral("커뮤니티"));
        if (m_view) {
            changeTitle(QStringLiteral("커뮤니티"));
            m_currentSection = m_view;
            return;
        }
        if (m_list) {
            m_currentSection = m_list;
            // The list may still be hidden from the time a post was opened over it.
            m_list->setVisible(true);
            return;
        }
        // Neither a post nor a list is held, so the board is asked for instead of leaving the
        // community.
        pageEvent(CommunityView::EVENT_LIST, {});
        return;
    }
    // With a list beneath, Back ends there. Without one, control falls through to START_FRONT at
    // the end, as it does when the list itself is current.
    if (m_currentSection == m_view) {
        disposeView();
        if (m_list) {
            m_currentSection = m_list;
            m_list->setVisible(true);
            return;
        }
    } else if (m_currentSection == m_updatePage) {
        disposeUpdatePage();
        // A post under the update page comes first; the list is shown only when no post is open.
        if (m_view) {
            m_currentSection = m_view;
            return;
        }
        if (m_list) {
            m_currentSection = m_list;
            m_list->setVisible(true);
            return;
        }
    } else if (m_currentSection == m_friendList) {
        clearMiddle();
    }
    send(ZelCMD::START_FRONT);
}

void CommunityMobile2::changeTitle(const QString& title) {
    if (m_menu) m_menu->requestChangeTitle(title);
}

void CommunityMobile2::onRowMenu(rt::Event& event) {
    const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&event);
    const korvane7::CustomEventData* data = custom ? custom->eventData() : nullptr;
    const QStringList* entries = data ? data->dataAs<QStringList>() : nullptr;
    // An event of another class, or one without a string list, opens no sheet.
    if (!entries || isDisposed()) return;
    // The completion callback keeps its own shared pointer to the sheet, so select() can still be
    // read after the sheet has closed.
    auto sheet = std::make_shared<CommonSubMenu>();
    sheet->setName(QStringLiteral("subMenu"));
    // The sheet closes on its answer (the choice or a cancel); what it chose is read once it has gone.
    m_subMenu.show(sheet, this, rt::Event::COMPLETE, [this, sheet] { onSubMenuSelected(sheet->select()); });
    sheet->make(*entries);
}

std::shared_ptr<CommonSubMenu> CommunityMobile2::subMenu() const {
    return m_subMenu.viewAs<CommonSubMenu>();
}

void CommunityMobile2::onSubMenuSelected(const QString& select) {
    // Post actions read rowData and reply actions read commentData. A cancel, or any other text
    // that matches no choice, does nothing.
    const CommunityValue& value = CommunityValue::gi();
    if (select == CommunityView::M_UPDATE) {
        pageEvent(CommunityView::EVENT_GO_UPDATE, value.rowData);
    } else if (select == CommunityView::M_DELETE) {
        pageEvent(CommunityView::EVENT_DELETE, value.rowData.boardIdx);
        // The row goes right after the delete event is sent, without waiting for a reply.
        removeKeep();
    } else if (select == CommunityView::M_REPORT) {
        pageEvent(CommunityView::EVENT_REPORT, value.rowData.boardIdx);
    } else if (select == CommunityView::M_UPDATE_REPLY) {
        pageEvent(CommunityView::EVENT_GO_UPDATE, value.commentData);
    } else if (select == CommunityView::M_DELETE_REPLY) {
        // Copied because value refers to shared state that code run by pageEvent could change
        // before the comment is removed from the view.
        const CommuListData comment = value.commentData;
        pageEvent(CommunityView::EVENT_DELETE_REPLY, comment.boardIdx);
        if (m_view) m_view->removeCommentMobile(comment);
    } else if (select == CommunityView::M_REPORT_REPLY) {
        pageEvent(CommunityView::EVENT_REPORT, value.commentData.boardIdx);
    }
}

void CommunityMobile2::onRemoveKeep() {
    removeKeep();
}

// The row last opened or whose menu was used goes at once; the view of a deleted post closes, and
// back then only makes the list current again.
void CommunityMobile2::removeKeep() {
    if (isDisposed()) return;
    if (m_list) {
        m_list->setVisible(true);
        m_list->deleteLastView();
    }
    if (m_view) {
        m_view->dispose();
        m_view.reset();
        // m_view is already null here, so pointers cannot be compared. The parent is tested
        // instead: a current page that is off the display is forgotten, while one still attached,
        // such as an open write page, stays current.
        if (m_currentSection && !m_currentSection->parent()) m_currentSection.reset();
    }
}

void CommunityMobile2::dispose() {
    if (isDisposed()) return;
    removeEventListener(CommunityView::EVENT_ROW_MENU, this, &CommunityMobile2::onRowMenu);
    removeEventListener(CommunityView::EVENT_REMOVE_KEEP, this, &CommunityMobile2::onRemoveKeep);
    // The sheet's callback captures this as a raw pointer, so the sheet is closed before the pages
    // and the menu go.
    m_subMenu.close();
    clearMiddle();
    disposeView();
    disposeWritePage();
    disposeUpdatePage();
    disposeMemInfo();
    if (m_menu) m_menu->dispose();
    m_menu.reset();
    if (m_bg) m_bg->dispose();
    m_bg.reset();
    m_currentSection.reset();
    Community::dispose();
}

} // namespace zel
