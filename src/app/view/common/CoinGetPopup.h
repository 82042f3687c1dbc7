#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>

namespace rt {
class TextField;
}

namespace zel {

// Tells the member that coins were earned: the coin music at once, the coin effect 1000 ms later
// (never after the popup has gone), a keep button that closes it and a shop button that asks the
// shell for the coin shop and closes it. It closes itself; nobody holds it.
class CoinGetPopup : public SymbolView {
public:
    static constexpr int EFFECT_DELAY_MS = 1000;
    static constexpr double VOLUME = 0.6;

    explicit CoinGetPopup(const QString& text = QStringLiteral("1"));
    ~CoinGetPopup() override;

    void dispose() override;
    // The coin effect is still to come.
    bool isEffectPending() const { return m_effectPending; }

protected:
    // Builds on the named symbol: buttons armed, music on, effect timed.
    CoinGetPopup(const QString& symbol, bool);

private:
    void onKeep();
    void onShop();

    std::shared_ptr<rt::DisplayObject> m_keepBtn;
    std::shared_ptr<rt::DisplayObject> m_goShopBtn;
    bool m_effectPending = false;
};

} // namespace zel
