/*
 * The page that says a password was sent: two buttons lead to the login and one to the sign-up,
 * all through FindResultPage. After a text-message search mentMc shows frame 2.
 */
#include "app/view/user/SendPw.h"

#include "app/consts/UserView.h"
#include "runtime/display/MovieClip.h"

namespace zel {

SendPw::SendPw(bool byPhone)
    : FindResultPage(NAME,
                     {{QStringLiteral("confirmBtn"), UserView::EVENT_GO_LOGIN, {}},
                      {QStringLiteral("goLoginBtn"), UserView::EVENT_GO_LOGIN, {}},
                      {QStringLiteral("goJoinBtn"), UserView::EVENT_GO_JOIN, {}}},
                     QStringLiteral("confirmBtn"), START_MS) {
    sectionName = NAME;
    if (byPhone) part<rt::MovieClip>(QStringLiteral("mentMc"))->gotoAndStop(2);
}

} // namespace zel
