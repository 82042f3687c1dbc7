/*
 * Makes the Front section once in the constructor and ties each menu notification to one call on
 * it; a CHANGE_MSG_NEW note that carries no boolean counts as false, so the mark is hidden.
 */
#include "app/view/front/FrontMediator.h"

#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/consts/BaseView.h"
#include "app/consts/FrontView.h"
#include "app/view/front/Front.h"

namespace zel {

FrontMediator::FrontMediator() : AppMediator(NAME) {
    m_front = addSection(ScreenTable::makeViewAs<Front>(ContentsType::FRONT));

    on(FrontView::MAKE_FRONT_MENU, [this] { m_front->makeFrontMenu(); });
    on(BaseView::REFRESH_CHA, [this] { m_front->updateCha(); });
    on(BaseView::CHANGE_MSG_NEW, [this](const NoteReader& n) { m_front->changeMsgNewIcon(n.boolOr(false)); });
    on(FrontView::DISPOSE, [this] { m_front->dispose(); });
}

} // namespace zel
