#include "app/control/RemoveMvcCommand.h"

#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/FrontView.h"
#include "app/consts/InfoView.h"
#include "app/consts/LibraryView.h"
#include "app/consts/MypageView.h"
#include "app/consts/RankView.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/StudyView.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/module/AnswerMaker.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

const std::vector<RemoveMvcCommand::ScreenPart>& RemoveMvcCommand::screenParts() {
    static const std::vector<ScreenPart> parts = {
        {ContentsType::FRONT, {}, {}, FrontView::DISPOSE, QStringLiteral("FrontMediator")},
        {ContentsType::USER,
         {ZelCMD::USER_JOIN, ZelCMD::USER_LOGIN, ZelCMD::USER_LOGIN_OK, ZelCMD::USER_FIND_ID, ZelCMD::USER_FIND_PW,
          ZelCMD::USER_SEND_EMAIL},
         QStringLiteral("UserProxy"), UserView::DISPOSE, QStringLiteral("UserMediator")},
        {ContentsType::LIBRARY, {ZelCMD::LIBRARY_LIST, ZelCMD::LIBRARY_RESET_LESSON}, QStringLiteral("LibraryProxy"),
         LibraryView::DISPOSE, QStringLiteral("LibraryMediator")},
        {ContentsType::COMMUNITY, {ZelCMD::COMMUNITY_REQUEST}, QStringLiteral("CommunityProxy"),
         CommunityView::DISPOSE, QStringLiteral("CommunityMediator")},
        {ContentsType::STUDY,
         {ZelCMD::STUDY_DEFAULT, ZelCMD::STUDY_LONG, ZelCMD::STUDY_DATALOAD_FIN, ZelCMD::STUDY_STAND_WAVE,
          ZelCMD::STUDY_NEXT_CARD, ZelCMD::STUDY_NEXT_WAVE, ZelCMD::STUDY_CHECK_ANSWER, ZelCMD::STUDY_SAVE_WAVE,
          ZelCMD::STUDY_KEEP_POINT},
         QStringLiteral("StudyProxy"), StudyView::DISPOSE, QStringLiteral("StudyMediator")},
        {ContentsType::MYPAGE, {ZelCMD::MYPAGE_REQUEST}, QStringLiteral("MyPageProxy"), MypageView::DISPOSE,
         QStringLiteral("MyPageMediator")},
        {ContentsType::STUDYINFO, {ZelCMD::STUDYINFO_REQUEST}, QStringLiteral("StudyInfoProxy"), InfoView::DISPOSE,
         QStringLiteral("StudyInfoMediator")},
        {ContentsType::RANK, {ZelCMD::RANK_REQUEST}, QStringLiteral("RankProxy"), RankView::DISPOSE,
         QStringLiteral("RankMediator")},
    };
    return parts;
}

QStringList RemoveMvcCommand::runCommands() {
    return {ZelCMD::INTRO, ZelCMD::INTRO_SHOP, ZelCMD::INTRO_OK, ZelCMD::COMMON_REQUEST, ZelCMD::START_USER,
            ZelCMD::START_FRONT, ZelCMD::START_LIBRARY, ZelCMD::START_STUDYINFO, ZelCMD::START_STUDY,
            ZelCMD::START_COMMUNITY, ZelCMD::START_MYPAGE, ZelCMD::START_RANK, ZelCMD::REMOVE_MVC,
            ShopCMD::INIT_ITEM, ShopCMD::GET_ITEM, ShopCMD::FIN_CHECK_TABLE, ShopCMD::FIN_SELECT_ITEM,
            ShopCMD::BIN_SELECT_ITEM, ShopCMD::FIN_SERVER_ITEM, ShopCMD::FIN_SYNC_ITEM, ShopCMD::BUY_ITEM,
            ShopCMD::BUY_FAIL, ShopCMD::BUY_OK, ShopCMD::EQUIP_ON, ShopCMD::EQUIP_OFF, ShopCMD::GET_COIN_INFO,
            ZelCMD::MESSAGE_OPEN};
}

QStringList RemoveMvcCommand::runProxies() {
    return {QStringLiteral("SystemProxy"), QStringLiteral("DBProxy"), QStringLiteral("ShopProxy")};
}

std::function<void(mvc::Proxy&)>& RemoveMvcCommand::studyProxyDispose() {
    static std::function<void(mvc::Proxy&)> hook;
    return hook;
}

void RemoveMvcCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("RemoveMvcCommand"));
    // The code decides whether the whole app shuts down, so a body that is no code is refused
    // rather than read as NONE.
    unsigned code = 0;
    if (const unsigned* given = notification.bodyAs<unsigned>()) {
        code = *given;
    } else if (const int* number = notification.bodyAs<int>(); number && *number >= 0) {
        code = static_cast<unsigned>(*number);
    } else {
        korvane7::Log::send(QStringLiteral("RemoveMvcCommand: no screen code given, nothing torn down"));
        return;
    }
    for (const ScreenPart& part : screenParts()) {
        if (part.sparedBy == ContentsType::FRONT && code == ContentsType::FRONT) {
            // The main menu leaves the back key to the platform.
            sendNotification(BaseView::PRESS_REMOVE_EVENT);
            continue;
        }
        if (code != part.sparedBy) tearDown(part, code);
    }
    if (code != ContentsType::NONE) return;

    sendNotification(BaseView::DISPOSE);
    mvc::Facade& hub = facade();
    for (const QString& name : runCommands()) hub.removeCommand(name);
    for (const QString& name : runProxies()) hub.removeProxy(name);
}

void RemoveMvcCommand::tearDown(const ScreenPart& part, unsigned code) {
    mvc::Facade& hub = facade();
    if (part.sparedBy == ContentsType::FRONT) {
        const bool isAllKey = code == ContentsType::SAME;
        korvane7::Log::send(QStringLiteral("con type : ") + QString::number(code));
        korvane7::Log::send(QStringLiteral("isAllKey : ") + (isAllKey ? QStringLiteral("true") : QStringLiteral("false")));
        sendNotification(part.disposeNotification);
        if (hub.hasMediator(part.mediator)) hub.removeMediator(part.mediator);
        sendNotification(BaseView::PRESS_ADD_EVENT, isAllKey);
        return;
    }
    const bool isStudy = part.sparedBy == ContentsType::STUDY;
    if (isStudy) {
        if (!ZelCtrl::gi().isMobile) sendNotification(BaseView::CHANGE_BG, BaseView::BG_DEFAULT);
        sendNotification(BaseView::CHECK_STUDYING_OFF);
    }
    for (const QString& name : part.commands)
        if (hub.hasCommand(name)) hub.removeCommand(name);
    if (hub.hasProxy(part.proxy)) {
        if (isStudy) {
            auto proxy = hub.retrieveProxy(part.proxy);
            if (proxy && studyProxyDispose()) studyProxyDispose()(*proxy);
        }
        hub.removeProxy(part.proxy);
    }
    sendNotification(part.disposeNotification);
    if (hub.hasMediator(part.mediator)) hub.removeMediator(part.mediator);
    // The option pools of the last lesson go whether or not a study was shown.
    if (isStudy) AnswerMaker::gi().init();
}

} // namespace zel
