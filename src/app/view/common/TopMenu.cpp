#include "app/view/common/TopMenu.h"

namespace zel {

TopMenu::TopMenu() : SymbolView(QStringLiteral("TopMenu")) {
    m_menuBtn = part(QStringLiteral("menuBtn"));
    m_settingBtn = part(QStringLiteral("settingBtn"));
    setMouseEnabled(false);
    setMouseChildren(false);
}

// Both leave the buttons without listeners, as the menu has no action of its own.
void TopMenu::addEvents() {}

void TopMenu::removeEvents() {}

} // namespace zel
