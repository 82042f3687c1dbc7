/*
 * Runs a category row that folds open to three sub-category buttons. changeMode, called from
 * outside, flips the state, redraws and announces the change; the row's own click handler deals
 * only with the sub-buttons. A choice ends the listening, so a row reports one sub-category in its
 * life.
 */
#include "app/view/library/RowCate2.h"

#include "app/consts/LibraryView.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"

namespace zel {

namespace {
// Matched by index with BUTTONS: a tap on btn2 gives index 1 and so CATE_2_2. Keep both in the
// same order.
const QString SUB_CODES[3] = {LibraryView::CATE_2_1, LibraryView::CATE_2_2, LibraryView::CATE_2_3};
const char* const BUTTONS[3] = {"btn1", "btn2", "btn3"};
} // namespace

RowCate2::RowCate2() : SymbolView(QStringLiteral("RowCate2")) {
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    for (int i = 0; i < 3; ++i) m_btns[i] = part(QLatin1String(BUTTONS[i]));
    // Draws the closed state: frame 1, with the sub-buttons hidden.
    show();
    addEventListener(rt::MouseEvent::CLICK, this, &RowCate2::onClick);
    m_listening = true;
}

void RowCate2::show() {
    m_bg->gotoAndStop(m_isOpen ? 2 : 1);
    for (const auto& button : m_btns) button->setVisible(m_isOpen);
}

void RowCate2::changeMode() {
    m_isOpen = !m_isOpen;
    show();
    dispatchEvent(EVENT_CHANGE, true);
}

void RowCate2::onClick(rt::MouseEvent& event) {
    // Only a tap on one of the open sub-rows chooses; the head is the page's button.
    int chosen = -1;
    // The target may lie deep inside a button, so the walk climbs its parents up to this row. A
    // tap on the head meets no button and leaves chosen at -1.
    for (const rt::DisplayObject* at = dynamic_cast<const rt::DisplayObject*>(event.target()); at && at != this;
         at = at->parent()) {
        for (int i = 0; i < 3; ++i)
            if (at == m_btns[i].get()) chosen = i;
    }
    if (chosen < 0 || !m_isOpen) return;
    // Removed before the report goes out, so no second tap can choose; the cleared flag keeps
    // dispose from removing it again.
    removeEventListener(rt::MouseEvent::CLICK, this, &RowCate2::onClick);
    m_listening = false;
    // The lesson is recorded under this row's category whichever row was tapped before.
    ZelCtrl::gi().lastSelectCategory = LibraryView::NAME_CATE_2;
    korvane7::CustomEvent report(LibraryView::LIB_CUSTOM_EVENT,
                                 korvane7::CustomEventData(LibraryView::EVENT_SELECT_SUB_CATE, SUB_CODES[chosen]));
    // m_isOpen is still true here, and the phone library reads it while handling this event to
    // reopen the row later.
    dispatchEvent(report);
}

void RowCate2::dispose() {
    if (isDisposed()) return;
    if (m_listening) removeEventListener(rt::MouseEvent::CLICK, this, &RowCate2::onClick);
    m_listening = false;
    SymbolView::dispose();
}

} // namespace zel
