#include "app/view/community/Community.h"

#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/model/vo/CommuRequestData.h"
#include "app/model/vo/CommunityValue.h"
#include "app/view/community/ListVer2Mobile.h"
#include "korvane7/event/CustomEvent.h"

#include <QStringList>

namespace zel {

Community::Community() {
    setName(VIEW_NAME);
    addEventListener(CommunityView::COMMU_CUSTOM_EVENT, this, &Community::onCustomEvent);
    m_listening = true;
}

Community::~Community() = default;

void Community::send(const QString& name, std::any body) {
    ZelFacade::gi().sendNotification(name, std::move(body));
}

void Community::popupOn(const QString& text) {
    send(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, text));
}

void Community::onCustomEvent(rt::Event& event) {
    const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&event);
    const korvane7::CustomEventData* data = custom ? custom->eventData() : nullptr;
    if (!data || m_disposed) return;
    pageEvent(data->eventName, data->eventData);
}

void Community::pageEvent(const QString& name, const std::any& value) {
    const QString* text = std::any_cast<QString>(&value);
    const QString code = text ? *text : QString();
    const auto* record = std::any_cast<CommuListData>(&value);
    ZelCtrl& ctrl = ZelCtrl::gi();
    const QString ownIdx = QString::number(ctrl.memIdx);
    if (name == CommunityView::EVENT_LIST) {
        CommuRequestData list;
        list.requestList(1, ctrl.isMobile ? 30 : CommunityView::LIST_LEN_DESKTOP);
        send(ZelCMD::COMMUNITY_REQUEST, list);
    } else if (name == CommunityView::EVENT_MY_LIST) {
        makeMyList(ListVer2Mobile::TYPE_MY_LIST, ownIdx);
    } else if (name == CommunityView::EVENT_MY_COMMENT_LIST) {
        makeMyList(ListVer2Mobile::TYPE_MY_COMMENT_LIST, ownIdx);
    } else if (name == CommunityView::EVENT_MY_LIKE_LIST) {
        makeMyList(ListVer2Mobile::TYPE_MY_LIKE_LIST, ownIdx);
    } else if (name == CommunityView::EVENT_SHOW_MEM_WRITE) {
        makeMyList(ListVer2Mobile::TYPE_MY_LIST, code);
    } else if (name == CommunityView::EVENT_MY_F_LIST) {
        makeMyFriendList();
    } else if (name == CommunityView::EVENT_SHOW_MEM) {
        makeMemInfo(code);
    } else if (name == CommunityView::EVENT_GO_VIEW) {
        if (record) keepLastViewData = *record;
        makeViewPage(record);
    } else if (name == CommunityView::EVENT_GO_UPDATE) {
        CommunityValue::gi().isWriteOfComment = false;
        if (record) keepLastViewData = *record;
        makeUpdatePage(record);
    } else if (name == CommunityView::EVENT_GO_WRITE || name == CommunityView::EVENT_GO_COMMENT2) {
        const bool comment = name == CommunityView::EVENT_GO_COMMENT2;
        if (!comment) CommunityValue::gi().isWriteOfComment = false;
        if (ctrl.isBlockWrite) {
            // A refused comment page leaves no trace: the next page writes a post.
            CommunityValue::gi().isWriteOfComment = false;
            popupOn(ctrl.blockMsg);
            return;
        }
        makeWritePage();
        changeTitle(comment ? QStringLiteral("댓글쓰기") : QStringLiteral("글쓰기"));
    } else if (name == CommunityView::EVENT_WRITE_BLOCK) {
        popupOn(ctrl.blockMsg);
    } else if (name == CommunityView::EVENT_GUEST_BLOCK) {
        send(BaseView::POPUP_OPEN, PopupData(PopupData::GO_JOIN, PopupMsg::gi().getMsg(PopupMsg::PLZ_JOIN_GUEST), true));
    } else if (name == CommunityView::EVENT_GO_PREV) {
        prevReturnBack();
    } else if (name == CommunityView::EVENT_INSERT_WRITE) {
        send(ZelCMD::COMMUNITY_REQUEST, CommuRequestData::setDataDetail(name, QStringLiteral(""), code));
    } else if (name == CommunityView::EVENT_UPDATE_WRITE) {
        send(ZelCMD::COMMUNITY_REQUEST, CommuRequestData::setDataDetail(name, keepLastViewData.boardIdx, code));
    } else if (name == CommunityView::EVENT_INSERT_COMMENT || name == CommunityView::EVENT_UPDATE_COMMENT) {
        const auto* pair = std::any_cast<QStringList>(&value);
        if (!pair || pair->size() < 2) return;
        send(ZelCMD::COMMUNITY_REQUEST, CommuRequestData::setDataDetail(name, pair->at(0), pair->at(1)));
    } else if (name == CommunityView::EVENT_LIKE || name == CommunityView::EVENT_LIKE_OFF ||
               name == CommunityView::EVENT_DELETE || name == CommunityView::EVENT_DELETE_REPLY ||
               name == CommunityView::EVENT_REPORT || name == CommunityView::EVENT_REPORT_REPLY) {
        send(ZelCMD::COMMUNITY_REQUEST, CommuRequestData::setDataSimple(name, code));
    } else if (name == CommunityView::EVENT_NEXT_LIST) {
        send(ZelCMD::COMMUNITY_REQUEST, CommuRequestData::setDataSimple(name, QStringLiteral("")));
    }
}

void Community::removeEvents() {
    if (!m_listening) return;
    removeEventListener(CommunityView::COMMU_CUSTOM_EVENT, this, &Community::onCustomEvent);
    m_listening = false;
}

void Community::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    removeEvents();
    removeChildren();
    korvane7::Section::dispose();
}

} // namespace zel
