#include "app/control/InitCommand.h"

#include "app/Zel.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/ZelCMD.h"
#include "app/control/CommonRequestCommand.h"
#include "app/control/IntroCommand.h"
#include "app/control/RemoveMvcCommand.h"
#include "app/control/ShopGetItemCommand.h"
#include "app/control/StartStudyCommand.h"
#include "app/model/DBProxy.h"
#include "app/model/ShopProxy.h"
#include "app/model/SystemProxy.h"
#include "app/view/BaseMediator.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

namespace {

// The commands that live for the whole run, in their order. A screen or the shop adds its line
// here when it is built; until then its notification has no command:
//   START_USER StartUserCommand, START_FRONT StartFrontCommand, START_LIBRARY StartLibraryCommand,
//   START_STUDYINFO StartStudyInfoCommand (before START_STUDY), START_COMMUNITY StartCommunityCommand, START_MYPAGE StartMyPageCommand, START_RANK StartRankCommand (after
//   COMMON_REQUEST); BUY_ITEM, BUY_FAIL, BUY_OK ShopBuyItemCommand, EQUIP_ON, EQUIP_OFF
//   ShopEquipItemCommand, GET_COIN_INFO ShopGetCoinInfoCommand (after the item sync's names);
//   MESSAGE_OPEN StartMessageCommand (last).
void registerCommands(mvc::Facade& facade) {
    facade.registerCommand<IntroCommand>(ZelCMD::INTRO);
    facade.registerCommand<IntroCommand>(ZelCMD::INTRO_SHOP);
    facade.registerCommand<IntroCommand>(ZelCMD::INTRO_OK);
    facade.registerCommand<CommonRequestCommand>(ZelCMD::COMMON_REQUEST);
    facade.registerCommand<StartStudyCommand>(ZelCMD::START_STUDY);
    facade.registerCommand<RemoveMvcCommand>(ZelCMD::REMOVE_MVC);
    for (const QString& name : {ShopCMD::INIT_ITEM, ShopCMD::GET_ITEM, ShopCMD::FIN_CHECK_TABLE, ShopCMD::FIN_SELECT_ITEM,
                                ShopCMD::BIN_SELECT_ITEM, ShopCMD::FIN_SERVER_ITEM, ShopCMD::FIN_SYNC_ITEM})
        facade.registerCommand<ShopGetItemCommand>(name);
}

// The proxies, in their order.
void registerProxies(mvc::Facade& facade) {
    facade.registerProxy(std::make_shared<SystemProxy>());
    facade.registerProxy(std::make_shared<DBProxy>());
    facade.registerProxy(std::make_shared<ShopProxy>());
}

// The root shell puts its view on the document.
void registerShell(mvc::Facade& facade, const std::shared_ptr<Zel>& document) {
    if (document) facade.registerMediator(std::make_shared<BaseMediator>(document));
    else korvane7::Log::send(QStringLiteral("InitCommand: INIT came without the document; no shell"));
}

} // namespace

void InitCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("InitCommand"));
    mvc::Facade& f = facade();
    registerCommands(f);
    registerProxies(f);
    registerShell(f, notification.bodyOr<std::shared_ptr<Zel>>(nullptr));
    if (auto system = f.retrieveProxyAs<SystemProxy>(SystemProxy::NAME)) system->requestPopupCode();
}

} // namespace zel
