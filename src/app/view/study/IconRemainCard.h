#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/display/TextField.h"

namespace zel {

// The remaining-card badge: this card and the cards after it in the wave.
class IconRemainCard : public SymbolView {
public:
    IconRemainCard();
    void setData(uint count);
    QString text() const { return m_remainTf->text(); }

private:
    std::shared_ptr<rt::TextField> m_remainTf;
};

} // namespace zel
