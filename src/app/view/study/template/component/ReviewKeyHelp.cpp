/*
 * Shows a drawn help panel until its close button is clicked; the button and the owner both end in
 * dispose(), whose guard lets the listener removal and the base's disposal run once.
 */
#include "app/view/study/template/component/ReviewKeyHelp.h"

#include "runtime/display/MouseEvent.h"

namespace zel {

ReviewKeyHelp::ReviewKeyHelp() : SymbolView(SYMBOL) {
    setName(QStringLiteral("keyHelp"));
    m_closeBtn = part<rt::Sprite>(QStringLiteral("closeBtn"));
    m_closeBtn->setButtonMode(true);
    m_closeBtn->addEventListener(rt::MouseEvent::CLICK, this, &ReviewKeyHelp::onClose);
}

void ReviewKeyHelp::onClose() { dispose(); }

void ReviewKeyHelp::dispose() {
    if (isDisposed()) return;
    m_closeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ReviewKeyHelp::onClose);
    SymbolView::dispose();
}

} // namespace zel
