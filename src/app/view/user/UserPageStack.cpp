#include "app/view/user/UserPageStack.h"

#include "app/view/kit/PageHost.h"
#include "app/view/user/UserPageNames.h"

namespace zel {

void UserPageStack::shown(PageHost& pages, const QString& pageName) {
    if (pageName == UserPageNames::LOGIN) pages.resetTo(UserPageNames::LOGIN);
    else if (pageName == UserPageNames::JOIN_FINISH) pages.clearNames();
    else pages.push(pageName);
}

QString UserPageStack::back(PageHost& pages) {
    const QString name = pages.back();
    // The terms page and the sign-up form are each one step of the way in; everything else (the
    // front and result pages, the find pages, a name that maps to no page) leads back to login.
    if (name == UserPageNames::JOIN_AGREEMENT || name == UserPageNames::JOIN_WRITE_INFO) return name;
    return UserPageNames::LOGIN;
}

} // namespace zel
