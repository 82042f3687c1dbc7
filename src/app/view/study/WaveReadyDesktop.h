#pragma once

#include "app/view/study/WaveReady.h"

#include <QList>

namespace zel {

class DeckInfoDesktop;

// The desktop wave-ready panel: the phone's rules on the desktop drawing, with the deck contents
// opened by a button (each click opens one more panel above the others) instead of built in, and
// the wheel passed to the last panel opened while it is open. Long-term study shows no button.
class WaveReadyDesktop : public WaveReady {
public:
    WaveReadyDesktop();
    void scrollEH(double delta) override;
    void dispose() override;

    // The last deck contents panel opened, or null.
    std::shared_ptr<DeckInfoDesktop> deckInfoDesktop() const;

protected:
    void onClick(const rt::EventDispatcher* pressed) override;

private:
    std::shared_ptr<rt::DisplayObject> m_showDeckInfoBtn;
    QList<std::shared_ptr<DeckInfoDesktop>> m_panels;
};

} // namespace zel
