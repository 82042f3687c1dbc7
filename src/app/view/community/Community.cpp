/*
 * Routes the community pages' events: some become board requests or popups sent out at once,
 * others call the virtual hooks that build pages. The constructor sets up all routes, keyed by
 * event name. keepLastViewData links them: opening a post or its edit page stores the record, and
 * a later update request takes its board id from there. CommunityValue's isWriteOfComment flag is
 * cleared on the paths that lead to writing or editing a post. The remaining methods dispose pages
 * and open the edit page.
 */
#include "app/view/community/Community.h"

#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/CommuRequestData.h"
#include "app/model/vo/CommunityValue.h"
#include "app/view/community/FriendList.h"
#include "app/view/community/ListVer2Mobile.h"
#include "app/view/community/MemInfo.h"
#include "app/view/community/ViewVer2.h"
#include "app/view/community/WritePage.h"

#include <QStringList>

namespace zel {

namespace {

// The member id as text, the form in which the makeMyList() hook takes it.
QString ownIdx() { return QString::number(ZelCtrl::gi().memIdx); }

// May give null, so callers test the result before copying from it.
const CommuListData* recordOf(const ScreenView::Event& e) { return e.dataAs<CommuListData>(); }

} // namespace

Community::Community() : ScreenView(VIEW_NAME, CommunityView::COMMU_CUSTOM_EVENT) {
    route(CommunityView::EVENT_LIST, [] {
        CommuRequestData list;
        list.requestList(1, ZelCtrl::gi().isMobile ? 30 : CommunityView::LIST_LEN_DESKTOP);
        send(ZelCMD::COMMUNITY_REQUEST, list);
    });
    route(CommunityView::EVENT_MY_LIST, [this] { makeMyList(ListVer2Mobile::TYPE_MY_LIST, ownIdx()); });
    route(CommunityView::EVENT_MY_COMMENT_LIST, [this] { makeMyList(ListVer2Mobile::TYPE_MY_COMMENT_LIST, ownIdx()); });
    route(CommunityView::EVENT_MY_LIKE_LIST, [this] { makeMyList(ListVer2Mobile::TYPE_MY_LIKE_LIST, ownIdx()); });
    route(CommunityView::EVENT_SHOW_MEM_WRITE,
          [this](const Event& e) { makeMyList(ListVer2Mobile::TYPE_MY_LIST, textOf(e)); });
    route(CommunityView::EVENT_MY_F_LIST, [this] { makeMyFriendList(); });
    route(CommunityView::EVENT_SHOW_MEM, [this](const Event& e) { makeMemInfo(textOf(e)); });
    route(CommunityView::EVENT_GO_VIEW, [this](const Event& e) {
        // Stored before the hook runs, so the page it builds can already rely on it. An event
        // without a record leaves the earlier one in place and passes null on.
        if (const auto* record = recordOf(e)) keepLastViewData = *record;
        makeViewPage(recordOf(e));
    });
    route(CommunityView::EVENT_GO_UPDATE, [this](const Event& e) {
        // Editing a record goes through the post path, so a flag left from writing a comment must
        // not survive into it.
        CommunityValue::gi().isWriteOfComment = false;
        if (const auto* record = recordOf(e)) keepLastViewData = *record;
        makeUpdatePage(recordOf(e));
    });
    route(CommunityView::EVENT_GO_WRITE, [this] { goWrite(false); });
    route(CommunityView::EVENT_GO_COMMENT2, [this] { goWrite(true); });
    route(CommunityView::EVENT_WRITE_BLOCK, [this] { popupOn(ZelCtrl::gi().blockMsg); });
    route(CommunityView::EVENT_GUEST_BLOCK, [] {
        send(BaseView::POPUP_OPEN, PopupData(PopupData::GO_JOIN, PopupMsg::gi().getMsg(PopupMsg::PLZ_JOIN_GUEST), true));
    });
    route(CommunityView::EVENT_GO_PREV, [this] { prevReturnBack(); });
    route(CommunityView::EVENT_INSERT_WRITE, [](const Event& e) {
        // A new post has no board id yet, so that argument is empty. The event's own name goes
        // along to tell the request what is wanted.
        send(ZelCMD::COMMUNITY_REQUEST, CommuRequestData::setDataDetail(e.eventName, QStringLiteral(""), textOf(e)));
    });
    route(CommunityView::EVENT_UPDATE_WRITE, [this](const Event& e) {
        // The event brings only the text; the id is that of the record last kept by the view or
        // edit route, so one of them has to come first.
        send(ZelCMD::COMMUNITY_REQUEST, CommuRequestData::setDataDetail(e.eventName, keepLastViewData.boardIdx, textOf(e)));
    });
    // [the post or comment, the text]
    const Handler comment = [](const Event& e) {
        const auto* pair = e.dataAs<QStringList>();
        // A missing or short pair is dropped without a request, which keeps the two at() reads
        // below within range.
        if (!pair || pair->size() < 2) return;
        send(ZelCMD::COMMUNITY_REQUEST, CommuRequestData::setDataDetail(e.eventName, pair->at(0), pair->at(1)));
    };
    route(CommunityView::EVENT_INSERT_COMMENT, comment);
    route(CommunityView::EVENT_UPDATE_COMMENT, comment);
    // The board's one-argument requests: the post or comment they are about.
    for (const QString& name : {CommunityView::EVENT_LIKE, CommunityView::EVENT_LIKE_OFF, CommunityView::EVENT_DELETE,
                                CommunityView::EVENT_DELETE_REPLY, CommunityView::EVENT_REPORT,
                                CommunityView::EVENT_REPORT_REPLY})
        route(name, [](const Event& e) {
            // One handler serves all six names because the event name itself is passed on as the
            // kind of request.
            send(ZelCMD::COMMUNITY_REQUEST, CommuRequestData::setDataSimple(e.eventName, textOf(e)));
        });
    route(CommunityView::EVENT_NEXT_LIST, [](const Event& e) {
        send(ZelCMD::COMMUNITY_REQUEST, CommuRequestData::setDataSimple(e.eventName, QStringLiteral("")));
    });
}

Community::~Community() = default;

void Community::popupOn(const QString& text) { send(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, text)); }

// Opens the write page for a post or a comment unless the member is blocked, in which case the
// block message pops up instead. For a comment the shared flag is left as it stands, so it has to
// be set before this call.
void Community::goWrite(bool comment) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    if (!comment) CommunityValue::gi().isWriteOfComment = false;
    if (ctrl.isBlockWrite) {
        // A refused comment page leaves no trace: the next page writes a post.
        CommunityValue::gi().isWriteOfComment = false;
        popupOn(ctrl.blockMsg);
        return;
    }
    makeWritePage();
    // Follows makeWritePage() and is skipped on refusal, so a blocked member keeps the current
    // title.
    changeTitle(comment ? QStringLiteral("댓글쓰기") : QStringLiteral("글쓰기"));
}

void Community::disposeView() { dropPage(m_view); }

void Community::disposeUpdatePage() { dropPage(m_updatePage); }

// Unlike dropPage(), this leaves m_currentSection alone.
void Community::disposeMemInfo() {
    if (m_memInfo) m_memInfo->dispose();
    m_memInfo.reset();
}

void Community::openUpdatePage(const CommuListData* record, rt::DisplayObjectContainer& layer) {
    // Copied by value before the old edit page is disposed, so the edit does not depend on the
    // pointer outliving that page.
    const CommuListData edited = record ? *record : keepLastViewData;
    // Also clears m_currentSection if the old edit page was current; the new page takes that role
    // at the end.
    disposeUpdatePage();
    m_updatePage = std::make_shared<WritePage>();
    layer.addChild(m_updatePage);
    m_updatePage->updateReady(edited);
    // The newest name goes to the front: a stack holding A, B becomes WritePage::NAME, A, B.
    m_prevSectionNameGrp.prepend(WritePage::NAME);
    m_currentSection = m_updatePage;
}

} // namespace zel
