/*
 * Maps each button of the mobile top bar to a title and a page event, and answers taps through a
 * single listener on the bar. The constructor fills the lookup tables that onClick and highlight
 * read, keyed by button address. An accepted tap updates the title and the highlight here, then
 * goes up as a COMMU_CUSTOM_EVENT for the screen to act on.
 */
#include "app/view/community/CommunityMenuMobile.h"

#include "app/consts/CommunityView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/LimitFunction.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"

namespace zel {

CommunityMenuMobile::CommunityMenuMobile() : SymbolView(QStringLiteral("CommunityMenuMobile")) {
    setName(QStringLiteral("menu"));
    m_titleTf = part<rt::TextField>(QStringLiteral("titleTf"));
    m_prevMenu = part<rt::SimpleButton>(QStringLiteral("prevMenu"));
    m_newBtn = part<rt::SimpleButton>(QStringLiteral("newBtn"));
    const QString title = QStringLiteral("커뮤니티");
    m_entries.insert(m_prevMenu.get(), {title, CommunityView::EVENT_GO_PREV});
    m_entries.insert(m_newBtn.get(), {title, CommunityView::EVENT_GO_WRITE});
    const QList<std::pair<const char*, Entry>> lists = {
        {"mainListBtn", {title, CommunityView::EVENT_LIST}},
        {"myListBtn", {QStringLiteral("내가 쓴 글"), CommunityView::EVENT_MY_LIST}},
        {"myCommentListBtn", {QStringLiteral("내가 쓴 댓글"), CommunityView::EVENT_MY_COMMENT_LIST}},
        {"myLikeListBtn", {QStringLiteral("내가 좋아요한 글"), CommunityView::EVENT_MY_LIKE_LIST}},
        {"myFriendListBtn", {QStringLiteral("친구 리스트"), CommunityView::EVENT_MY_F_LIST}},
    };
    for (const auto& [name, entry] : lists) {
        auto button = part<rt::SimpleButton>(QString::fromLatin1(name));
        m_listButtons.append(button);
        m_entries.insert(button.get(), entry);
        // The original face has to be saved before any highlight, since highlight() overwrites the
        // up state.
        m_normalFaces.insert(button.get(), button->hitTestState());
    }
    // The board's button starts out highlighted, being the first in the list.
    highlight(m_listButtons.first());
    addEventListener(rt::MouseEvent::CLICK, this, &CommunityMenuMobile::onClick);
}

void CommunityMenuMobile::highlight(const std::shared_ptr<rt::SimpleButton>& button) {
    // The hit-area face is drawn as the normal look; the over face is the highlighted one.
    for (const auto& each : m_listButtons) each->setUpState(m_normalFaces.value(each.get()));
    // Runs after the loop, which has just put this button back to its normal face as well.
    button->setUpState(button->overState());
    m_selected = button;
}

void CommunityMenuMobile::onClick(rt::MouseEvent& event) {
    if (isDisposed()) return;
    // The listener sits on the bar, so the tapped button is found through the event's target.
    const auto it = m_entries.constFind(static_cast<const rt::DisplayObject*>(event.targetAs<rt::DisplayObject>()));
    if (it == m_entries.cend()) return; // not a button
    const rt::DisplayObject* target = it.key();
    QString eventName = it->event;
    // A guest's write tap skips the limit check and leaves the title alone; back does the same
    // with its own event.
    if (target == m_newBtn.get() && ZelCtrl::gi().isGuest) {
        eventName = CommunityView::EVENT_GUEST_BLOCK;
    } else if (target != m_prevMenu.get()) {
        if (!LimitFunction::checkCommunity()) return;
        m_titleTf->setText(it->title);
        // The write button is not in m_listButtons, so it changes the title but leaves the
        // highlighted list as it was.
        for (const auto& button : m_listButtons)
            if (button.get() == target) highlight(button);
    }
    korvane7::CustomEvent report(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(eventName));
    dispatchEvent(report);
}

void CommunityMenuMobile::requestChangeTitle(const QString& title) {
    if (m_titleTf) m_titleTf->setText(title);
}

void CommunityMenuMobile::dispose() {
    if (isDisposed()) return;
    removeEventListener(rt::MouseEvent::CLICK, this, &CommunityMenuMobile::onClick);
    // The tables hold raw addresses as keys, so they are emptied together with the list that owns
    // the list buttons.
    m_entries.clear();
    m_listButtons.clear();
    m_normalFaces.clear();
    m_selected.reset();
    SymbolView::dispose();
}

} // namespace zel
