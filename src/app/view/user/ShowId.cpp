#include "app/view/user/ShowId.h"

#include "app/consts/UserView.h"
#include "runtime/display/TextField.h"

namespace zel {

ShowId::ShowId(const QString& id)
    : FindResultPage(NAME,
                     {{QStringLiteral("loginBtn"), UserView::EVENT_GO_LOGIN, {}},
                      {QStringLiteral("goFindPwBtn"), UserView::EVENT_GO_FIND_FRONT, false},
                      {QStringLiteral("goJoinBtn"), UserView::EVENT_GO_JOIN, {}}},
                     QStringLiteral("loginBtn"), 0) {
    // No back-stack key of its own: back takes "ShowId" itself, which leads to the login page.
    part<rt::TextField>(QStringLiteral("idTf"))->setText(id);
}

} // namespace zel
