#include "app/view/front/FrontMediator.h"

#include "app/ZelCtrl.h"
#include "app/consts/BaseView.h"
#include "app/consts/FrontView.h"
#include "app/view/front/FrontMobile.h"
#include "korvane7/system/Log.h"

namespace zel {

FrontMediator::FrontMediator() : AppMediator(NAME) {
    // The desktop form of the menu is not built yet: the desktop shows the phone form meanwhile.
    if (!ZelCtrl::gi().isMobile) korvane7::Log::send(QStringLiteral("main menu: the phone form stands in for the desktop form"));
    m_front = addSection(std::shared_ptr<Front>(std::make_shared<FrontMobile>()));

    on(FrontView::MAKE_FRONT_MENU, [this] { m_front->makeFrontMenu(); });
    on(BaseView::REFRESH_CHA, [this] { m_front->updateCha(); });
    on(BaseView::CHANGE_MSG_NEW, [this](const NoteReader& n) { m_front->changeMsgNewIcon(n.boolOr(false)); });
    on(FrontView::DISPOSE, [this] { m_front->dispose(); });
}

} // namespace zel
