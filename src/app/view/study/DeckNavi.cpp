/*
 * Shows how many cards a deck holds while the pointer rests on its button. The constructor looks
 * up the drawn parts, hides both bubbles and registers the hover listeners; the over handlers then
 * read the deck sizes from ZelCtrl, so a count is as of the pointer's entry and does not follow
 * later changes. A deck button carries a leave listener only while it is the hovered one, and
 * m_outWatched remembers which button that is, so that onDeckOut(), the next onDeckOver() or
 * dispose() can detach it.
 */
#include "app/view/study/DeckNavi.h"

#include "app/consts/DeckType.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/viewComponent/TfAsister.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

namespace {
// A null deck reads as "0", so callers can pass on a lookup result unchecked.
QString countOf(const DeckPtr& deck) { return QString::number(deck ? deck->size() : 0); }

// deck0 the new cards, deck1-deck8 the short-term decks, deck9 the mastered cards.
DeckPtr deckOfButton(int index) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    if (index == 0) return ctrl.getDeck(DeckType::DECKN);
    if (index == 9) return ctrl.getDeck(DeckType::DECKM);
    // Button 3, for example, asks for "D3"; only indexes 1 to 8 get this far.
    return ctrl.getDeck(QStringLiteral("D%1").arg(index));
}
} // namespace

DeckNavi::DeckNavi() : SymbolView(QStringLiteral("DeckNavi")) {
    for (int i = 0; i < DECK_BUTTONS; ++i) m_deckBtns.append(part(QStringLiteral("deck%1").arg(i)));
    m_shortMc = part(QStringLiteral("shortMc"));
    m_shortTf = part<rt::TextField>(QStringLiteral("shortMc.shortTf"));
    m_longBtn = part(QStringLiteral("longBtn"));
    m_longMc = part(QStringLiteral("longMc"));
    m_l1Tf = part<rt::TextField>(QStringLiteral("longMc.l1Tf"));
    m_l2Tf = part<rt::TextField>(QStringLiteral("longMc.l2Tf"));
    m_l3Tf = part<rt::TextField>(QStringLiteral("longMc.l3Tf"));
    korvane7::TfAsister::sizeAndLetterSpacing(*m_shortTf, 12, -1);
    for (const auto& field : {m_l1Tf, m_l2Tf, m_l3Tf}) korvane7::TfAsister::sizeAndLetterSpacing(*field, 12, -0.5);
    for (const auto& bubble : {m_shortMc, m_longMc}) {
        bubble->setVisible(false);
        // A bubble that took the mouse could cover its own button, cause a MOUSE_OUT there and
        // hide itself again, so both bubbles are taken out of mouse handling.
        if (auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(bubble)) {
            box->setMouseEnabled(false);
            box->setMouseChildren(false);
        }
    }
    for (const auto& button : m_deckBtns) button->addEventListener(rt::MouseEvent::MOUSE_OVER, this, &DeckNavi::onDeckOver);
    m_longBtn->addEventListener(rt::MouseEvent::MOUSE_OVER, this, &DeckNavi::onLongOver);
    m_longBtn->addEventListener(rt::MouseEvent::MOUSE_OUT, this, &DeckNavi::onLongOut);
}

void DeckNavi::onDeckOver(rt::MouseEvent& event) {
    if (isDisposed()) return;
    // The place in m_deckBtns doubles as the deck index, so the list must keep the order deck0 to
    // deck9. With no match the distance equals the list size, and the check below drops the event.
    const int index = int(std::find_if(m_deckBtns.cbegin(), m_deckBtns.cend(),
                                       [&event](const auto& b) { return b.get() == event.currentTarget(); }) -
                          m_deckBtns.cbegin());
    if (index >= m_deckBtns.size()) return;
    const auto& button = m_deckBtns[index];
    // Puts the bubble at the middle of the button: x 100 and width 40 give 120.
    m_shortMc->setX(button->x() + button->width() / 2);
    m_shortTf->setText(countOf(deckOfButton(index)));
    m_shortMc->setVisible(true);
    // The previous button is released first, so at most one deck button carries the leave listener
    // even if its MOUSE_OUT never came.
    if (m_outWatched) m_outWatched->removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &DeckNavi::onDeckOut);
    m_outWatched = button;
    button->addEventListener(rt::MouseEvent::MOUSE_OUT, this, &DeckNavi::onDeckOut);
}

void DeckNavi::onDeckOut(rt::MouseEvent&) {
    m_shortMc->setVisible(false);
    if (m_outWatched) m_outWatched->removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &DeckNavi::onDeckOut);
    m_outWatched.reset();
}

void DeckNavi::onLongOver(rt::MouseEvent&) {
    if (isDisposed()) return;
    const ZelCtrl& ctrl = ZelCtrl::gi();
    m_l1Tf->setText(countOf(ctrl.getDeck(DeckType::DECKL1)));
    m_l2Tf->setText(countOf(ctrl.getDeck(DeckType::DECKL2)));
    m_l3Tf->setText(countOf(ctrl.getDeck(DeckType::DECKL3)));
    m_longMc->setVisible(true);
}

void DeckNavi::onLongOut(rt::MouseEvent&) { m_longMc->setVisible(false); }

void DeckNavi::dispose() {
    if (isDisposed()) return;
    for (const auto& button : m_deckBtns) button->removeEventListener(rt::MouseEvent::MOUSE_OVER, this, &DeckNavi::onDeckOver);
    // The pointer may still rest on a deck button at this moment, in which case its leave listener
    // is still attached.
    if (m_outWatched) m_outWatched->removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &DeckNavi::onDeckOut);
    m_outWatched.reset();
    m_longBtn->removeEventListener(rt::MouseEvent::MOUSE_OVER, this, &DeckNavi::onLongOver);
    m_longBtn->removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &DeckNavi::onLongOut);
    SymbolView::dispose();
}

} // namespace zel
