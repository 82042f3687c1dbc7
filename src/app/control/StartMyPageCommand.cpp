#include "app/control/StartMyPageCommand.h"

#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/MypageView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/ScreenTable.h"
#include "app/model/MyPageProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/MyPageRequestData.h"
#include "app/view/mypage/MyPageMediator.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void StartMyPageCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("StartMyPageCommand"));
    sendNotification(ZelCMD::REMOVE_MVC, ContentsType::MYPAGE);
    mvc::Facade& hub = facade();
    // The teardown spares this screen: my page already up (opened again from itself) goes first, so
    // that a second view never stands behind the new one.
    if (hub.hasMediator(MyPageMediator::NAME)) {
        sendNotification(MypageView::DISPOSE);
        hub.removeMediator(MyPageMediator::NAME);
        if (hub.hasProxy(MyPageProxy::NAME)) hub.removeProxy(MyPageProxy::NAME);
    }
    ScreenTable::build(ContentsType::MYPAGE, hub);
    sendNotification(ZelCMD::MYPAGE_REQUEST, MyPageRequestData().setMain());
    if (!ZelCtrl::gi().isMobile) sendNotification(BaseView::MAKE_LEFT_MENU, ContentsType::MYPAGE);
}

} // namespace zel
