/*
 * Plays the coin music as soon as the popup is built and schedules a second sound for later. Both
 * buttons end in dispose, which cancels the pending sound through m_effectPending and unhooks the
 * listeners before the base class tears down.
 */
#include "app/view/common/CoinGetPopup.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupMsg.h"
#include "app/model/module/TfAsister.h"
#include "app/view/common/SoundEffect.h"
#include "runtime/core/Clock.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

// The bool has no value to read; it only selects the protected constructor, which lets a derived
// popup supply another symbol.
CoinGetPopup::CoinGetPopup(const QString& text) : CoinGetPopup(QStringLiteral("CoinGetPopup"), true) {
    part<rt::TextField>(QStringLiteral("coinTf"))->setText(text);
}

CoinGetPopup::CoinGetPopup(const QString& symbol, bool) : SymbolView(symbol) {
    m_keepBtn = part(QStringLiteral("keepBtn"));
    m_goShopBtn = part(QStringLiteral("goShopBtn"));
    m_keepBtn->addEventListener(rt::MouseEvent::CLICK, this, &CoinGetPopup::onKeep);
    m_goShopBtn->addEventListener(rt::MouseEvent::CLICK, this, &CoinGetPopup::onShop);

    SoundEffect::play(SoundEffect::COIN_BGM, 0, VOLUME);
    m_effectPending = true;
    rt::Clock::instance().setTimeout(EFFECT_DELAY_MS, [this] {
        // A dispose within the first 1000 ms clears the flag, so the callback returns without
        // playing.
        if (!m_effectPending) return;
        m_effectPending = false;
        SoundEffect::play(SoundEffect::COIN_EFFECT, 0, VOLUME);
    }, this);
}

CoinGetPopup::~CoinGetPopup() = default;

void CoinGetPopup::onKeep() {
    dispose();
}

void CoinGetPopup::onShop() {
    if (isDisposed()) return;
    // The shop request goes out before disposal, and the guard above keeps a late click from
    // sending it again.
    ZelFacade::gi().sendNotification(BaseView::MAKE_SHOP);
    dispose();
}

void CoinGetPopup::dispose() {
    m_effectPending = false; // the effect never sounds after the popup has gone
    m_keepBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CoinGetPopup::onKeep);
    m_goShopBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CoinGetPopup::onShop);
    SymbolView::dispose();
}

} // namespace zel
