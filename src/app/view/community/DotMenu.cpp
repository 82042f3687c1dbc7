/*
 * Runs a one-shot menu whose result is read from three flags. openMenu picks the look for the
 * kind, a click sets at most one flag, and the owner is told before the menu disposes itself, so
 * it can still read the flags, kind and record.
 */
#include "app/view/community/DotMenu.h"

#include "app/consts/CommunityView.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"

namespace zel {

DotMenu::DotMenu() : SymbolView(QStringLiteral("DotMenu")) {
    setName(QStringLiteral("dotMenu"));
    for (int i = 0; i < 3; ++i) m_btn[i] = part(QStringLiteral("btn") + QString::number(i));
    m_btn[0]->addEventListener(rt::MouseEvent::CLICK, this, &DotMenu::onBtn0);
    m_btn[1]->addEventListener(rt::MouseEvent::CLICK, this, &DotMenu::onBtn1);
    m_btn[2]->addEventListener(rt::MouseEvent::CLICK, this, &DotMenu::onBtn2);
    m_armed = true;
}

DotMenu::~DotMenu() = default;

void DotMenu::openMenu(const QString& kind, const CommuListData& record) {
    if (isDisposed()) return;
    m_kind = kind;
    m_record = record;
    const bool own = kind == FOR_ME;
    part<rt::MovieClip>(QStringLiteral("bg"))->gotoAndStop(own ? 1 : 2);
    // With the third button hidden, the second one serves as close for someone else's item.
    m_btn[2]->setVisible(own);
}

void DotMenu::disarm() {
    if (!m_armed) return;
    m_btn[0]->removeEventListener(rt::MouseEvent::CLICK, this, &DotMenu::onBtn0);
    m_btn[1]->removeEventListener(rt::MouseEvent::CLICK, this, &DotMenu::onBtn1);
    m_btn[2]->removeEventListener(rt::MouseEvent::CLICK, this, &DotMenu::onBtn2);
    m_armed = false;
}

void DotMenu::onButton(int index) {
    if (isDisposed() || !m_armed) return;
    // Disarming comes first, so a second click during the dispatch cannot choose again.
    disarm();
    const bool own = m_kind == FOR_ME;
    if (own && index == 0) isUpdateOk = true;
    else if (own && index == 1) isDeleteOk = true;
    else if (!own && index == 0) isReportOk = true;
    auto self = sharedAs<DotMenu>(); // the owner lets go of the menu while it is told
    // Close sets no flag, so the menu goes without an event.
    if (isUpdateOk || isDeleteOk || isReportOk) {
        rt::Event chosen(CommunityView::EVENT_DOT_MENU_OK);
        dispatchEvent(chosen);
    }
    // Returns at once if the owner already disposed the menu while handling the event.
    dispose();
}

void DotMenu::dispose() {
    if (isDisposed()) return;
    disarm();
    SymbolView::dispose();
}

} // namespace zel
