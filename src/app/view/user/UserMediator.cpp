/*
 * Connects the account screen to the application's notifications. The constructor builds the view
 * through the screen table, registers it as a section and binds each notification to one view
 * method, unpacking the body on the way.
 */
#include "app/view/user/UserMediator.h"

#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/consts/BaseView.h"
#include "app/consts/UserView.h"
#include "app/view/user/User.h"

namespace zel {

UserMediator::UserMediator() : AppMediator(NAME) {
    m_view = addSection(ScreenTable::makeViewAs<User>(ContentsType::USER));
    // The handlers hold a plain reference, so they depend on m_view keeping the screen alive for
    // as long as they can be called.
    User& view = *m_view;
    on(BaseView::PRESS_PREV, [&view] { view.prevReturnBack(); });
    on(UserView::MAKE_USER_LOGIN, [&view] { view.makeUserLogin(); });
    on(UserView::EVENT_GO_JOIN, [&view] { view.makeAgreement(); });
    on(UserView::EVENT_GO_JOIN_FINISH, [&view] { view.joinOk(); });
    on(UserView::FIND_ID, [&view](const NoteReader& body) { view.findId(body.text()); });
    // A body without a usable flag is read as false.
    on(UserView::FIND_PW, [&view](const NoteReader& body) { view.findPw(body.boolOr(false)); });
    on(UserView::FAIL_LOGIN, [&view](const NoteReader& body) { view.failLogin(body.recordOr<QStringList>({})); });
    on(UserView::FAIL_FIND_ID, [&view](const NoteReader& body) { view.failFindId(body.text()); });
    on(UserView::FAIL_FIND_PW, [&view](const NoteReader& body) { view.failFindPw(body.recordOr<QStringList>({})); });
    on(UserView::FAIL_JOIN, [&view](const NoteReader& body) { view.failJoin(body.text()); });
    on(UserView::DISPOSE, [&view] { view.dispose(); });
}

} // namespace zel
