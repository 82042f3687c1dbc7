/*
 * Keeps the latest screen code and leaves its parent on disposal.
 */
#include "app/view/shell/LeftMenu.h"

namespace zel {

LeftMenu::LeftMenu(uint code) : m_code(code) {}

void LeftMenu::fixMenu(uint code) {
    m_code = code;
}

void LeftMenu::dispose() {
    removeFromParent();
}

} // namespace zel
