#pragma once

#include "app/view/common/CoinGetPopup.h"

#include <QString>

namespace zel {

// The second reward's popup: the service's GET_COIN_B text with the achievement value and the coins
// put in (built with the coins, "_" and the achievement value).
class CoinGetPopupB : public CoinGetPopup {
public:
    static constexpr int MENT_SIZE = 25;
    static constexpr double MENT_LETTER_SPACING = -0.7;

    explicit CoinGetPopupB(const QString& text = QStringLiteral("1"));

    // Every "n" of the service's text becomes the achievement value, then every "m" the coins,
    // then every "^" a line break.
    static QString mentText(const QString& coinsAndAchievement);
};

} // namespace zel
