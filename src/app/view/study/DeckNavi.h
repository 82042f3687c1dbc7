#pragma once

#include "app/view/kit/SymbolView.h"

#include <QList>

namespace rt {
class MouseEvent;
class TextField;
} // namespace rt

namespace zel {

// The desktop study screen's deck navigator: a row of deck buttons (N, D1 to D8, the mastered
// deck) whose count bubble shows how many cards the deck holds at the moment the pointer comes to
// rest on the button, and the long-term button whose bubble shows the counts of L1 to L3.
class DeckNavi : public SymbolView {
public:
    static constexpr int DECK_BUTTONS = 10;

    DeckNavi();
    // Places the navigator.
    void setPosition(double x, double y) { rt::DisplayObject::setPosition(x, y); }
    void dispose() override;

    const std::shared_ptr<rt::DisplayObject>& shortBubble() const { return m_shortMc; }
    const std::shared_ptr<rt::DisplayObject>& longBubble() const { return m_longMc; }

private:
    void onDeckOver(rt::MouseEvent& event);
    void onDeckOut(rt::MouseEvent& event);
    void onLongOver(rt::MouseEvent& event);
    void onLongOut(rt::MouseEvent& event);

    QList<std::shared_ptr<rt::DisplayObject>> m_deckBtns;
    std::shared_ptr<rt::DisplayObject> m_shortMc, m_longBtn, m_longMc;
    std::shared_ptr<rt::TextField> m_shortTf, m_l1Tf, m_l2Tf, m_l3Tf;
    std::shared_ptr<rt::DisplayObject> m_outWatched; // the deck button whose leaving is listened to
};

} // namespace zel
