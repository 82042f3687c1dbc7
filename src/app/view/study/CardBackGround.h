#pragma once

#include "app/view/kit/SymbolView.h"

namespace zel {

// The card's background: `bg` shows the card background code (1 study, 2 review, 3 study with the
// star, 4 review with the star, 5 desktop long-term study), `skin01` the member's skin, set once.
class CardBackGround : public SymbolView {
public:
    CardBackGround();
    void setFrame(int frame);
    int frame() const { return m_bg->currentFrame(); }

private:
    std::shared_ptr<rt::MovieClip> m_bg;
};

} // namespace zel
