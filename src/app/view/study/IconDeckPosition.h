#pragma once

#include "app/view/kit/SymbolView.h"

namespace zel {

// The deck-position icon of a card (iconMc: 1 deck N, 2-9 decks D1-D8, 10 the long-term decks). It
// shows the card's deck and, while a template reports a right answer, where the card is about to go.
class IconDeckPosition : public SymbolView {
public:
    static constexpr int FRAME_N = 1;
    static constexpr int FRAME_D1 = 2;
    static constexpr int FRAME_D4 = 5;
    static constexpr int FRAME_D8 = 9;

    IconDeckPosition();
    // 0 hides the icon; any other frame shows it there (a frame beyond the last shows the last).
    void setData(int frame);
    // Moves the icon to the deck the engine will put ZelCtrl's card in (read before it is booked);
    // `init` puts it back to D1 (a missed new word).
    void plusUp(bool init = false);

    int frame() const { return m_icon->currentFrame(); }
    bool isShown() const { return m_icon->visible(); }

private:
    void show(int frame);
    std::shared_ptr<rt::MovieClip> m_icon;
};

} // namespace zel
