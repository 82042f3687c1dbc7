/*
 * Shows one tab's title and switches its background and its mouse input together, so a focused tab
 * takes no press.
 */
#include "app/view/library/Tab.h"

#include "app/consts/LibraryView.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

Tab::Tab() : SymbolView(QStringLiteral("LibTabDesktop")) {
    m_title = part<rt::TextField>("title");
    m_bg = part<rt::MovieClip>("bg");
    m_title->setMouseEnabled(false);
    // Starts unfocused, so the background stops on frame 2 until the owner focuses the tab.
    setFocus(false);
}

void Tab::setCode(const QString& code) {
    m_code = code;
    m_title->setText(LibraryView::getBookTabTitle(code));
}

void Tab::setFocus(bool focused) {
    m_focused = focused;
    m_bg->gotoAndStop(focused ? 1 : 2);
    setButtonMode(!focused);
    setMouseEnabled(!focused);
    setMouseChildren(!focused);
}

} // namespace zel
