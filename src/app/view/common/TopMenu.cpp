#include "app/view/common/TopMenu.h"

#include "runtime/display/SymbolLibrary.h"

namespace zel {

TopMenu::TopMenu() {
    setName(QStringLiteral("TopMenu"));
    rt::SymbolLibrary::instance().populate(*this, QStringLiteral("TopMenu"));
    m_menuBtn = getChildByName(QStringLiteral("menuBtn"));
    m_settingBtn = getChildByName(QStringLiteral("settingBtn"));
    setMouseEnabled(false);
    setMouseChildren(false);
}

// Both leave the buttons without listeners, as the menu has no action of its own.
void TopMenu::addEvents() {}

void TopMenu::removeEvents() {}

void TopMenu::dispose() {
    removeChildren();
    removeFromParent();
}

} // namespace zel
