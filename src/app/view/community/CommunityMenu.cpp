/*
 * Pairs each named button of the menu symbol with a page event in m_entries, which onClick
 * searches by pointer to find the event to dispatch and dispose walks to take the listeners off
 * again.
 */
#include "app/view/community/CommunityMenu.h"

#include "app/consts/CommunityView.h"
#include "app/model/module/LimitFunction.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"

namespace zel {

CommunityMenu::CommunityMenu() : SymbolView(QStringLiteral("CommunityMenu")) {
    setName(QStringLiteral("menu"));
    const QList<std::pair<QString, QString>> buttons{
        {QStringLiteral("prevMenu"), CommunityView::EVENT_GO_PREV},
        {QStringLiteral("mainListBtn"), CommunityView::EVENT_LIST},
        {QStringLiteral("myListBtn"), CommunityView::EVENT_MY_LIST},
        {QStringLiteral("myCommentListBtn"), CommunityView::EVENT_MY_COMMENT_LIST},
        {QStringLiteral("myLikeListBtn"), CommunityView::EVENT_MY_LIKE_LIST},
        {QStringLiteral("myFriendListBtn"), CommunityView::EVENT_MY_F_LIST},
    };
    for (const auto& [name, event] : buttons) {
        const auto button = part<rt::Sprite>(name);
        button->setButtonMode(true);
        button->addEventListener(rt::MouseEvent::CLICK, this, &CommunityMenu::onClick);
        m_entries.append({button, event});
    }
}

CommunityMenu::~CommunityMenu() = default;

void CommunityMenu::onClick(rt::Event& event) {
    if (isDisposed()) return;
    for (const Entry& entry : m_entries) {
        // currentTarget is the button that holds the listener, so a click on artwork inside the
        // button still matches its entry.
        if (entry.button.get() != event.currentTarget()) continue;
        // Asked only once a button has matched; the back button goes through this check too.
        if (!LimitFunction::checkCommunity()) return;
        korvane7::CustomEvent page(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(entry.event));
        dispatchEvent(page);
        return;
    }
}

void CommunityMenu::dispose() {
    // The listeners must come off before the list is cleared, because the list is what leads to
    // the buttons.
    for (const Entry& entry : m_entries) entry.button->removeEventListener(rt::MouseEvent::CLICK, this, &CommunityMenu::onClick);
    m_entries.clear();
    SymbolView::dispose();
}

} // namespace zel
