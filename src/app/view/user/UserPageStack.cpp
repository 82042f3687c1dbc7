#include "app/view/user/UserPageStack.h"

#include "app/view/user/UserPageNames.h"

namespace zel {

void UserPageStack::shown(const QString& pageName) {
    if (pageName == UserPageNames::LOGIN) m_names = {UserPageNames::LOGIN};
    else if (pageName == UserPageNames::JOIN_FINISH) m_names.clear();
    else m_names.prepend(pageName);
}

QString UserPageStack::back(const QString& currentSection) {
    QString name = m_names.isEmpty() ? QString() : m_names.takeFirst();
    if (!name.isEmpty() && name == currentSection) name = m_names.isEmpty() ? QString() : m_names.takeFirst();
    // The terms page and the sign-up form are each one step of the way in; everything else (the
    // front and result pages, the find pages, a name that maps to no page) leads back to login.
    if (name == UserPageNames::JOIN_AGREEMENT || name == UserPageNames::JOIN_WRITE_INFO) return name;
    return UserPageNames::LOGIN;
}

} // namespace zel
