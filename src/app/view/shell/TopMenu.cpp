/*
 * Looks up the top menu's two buttons and shuts its symbol to the mouse.
 */
#include "app/view/shell/TopMenu.h"

namespace zel {

TopMenu::TopMenu() : SymbolView(QStringLiteral("TopMenu")) {
    m_menuBtn = part(QStringLiteral("menuBtn"));
    m_settingBtn = part(QStringLiteral("settingBtn"));
    setMouseEnabled(false);
    setMouseChildren(false);
}

} // namespace zel
