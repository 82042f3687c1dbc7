#pragma once

#include "app/model/vo/WordCardData.h"

#include <QString>

namespace zel {

// Deck codes, their names and titles, and the pin types that tie a pinned card to a short-term
// deck. The service sends and receives the same codes.
class DeckType {
public:
    DeckType() = delete;

    static inline const QString DECKN = QStringLiteral("N");
    static inline const QString DECK1 = QStringLiteral("D1");
    static inline const QString DECK2 = QStringLiteral("D2");
    static inline const QString DECK3 = QStringLiteral("D3");
    static inline const QString DECK4 = QStringLiteral("D4");
    static inline const QString DECK5 = QStringLiteral("D5");
    static inline const QString DECK6 = QStringLiteral("D6");
    static inline const QString DECK7 = QStringLiteral("D7");
    static inline const QString DECK8 = QStringLiteral("D8");
    static inline const QString DECKL0 = QStringLiteral("L0");
    static inline const QString DECKL1 = QStringLiteral("L1");
    static inline const QString DECKL2 = QStringLiteral("L2");
    static inline const QString DECKL3 = QStringLiteral("L3");
    static inline const QString DECKM = QStringLiteral("M");

    // Deck code of a deck-panel button: "0" N, "9" L1, any other text t "D" + t.
    static QString getDeckNameAt(const QString& index);
    // Title of the deck panel.
    static QString getDeckTextFieldName(const QString& code);
    // The deck list of ZelCtrl for one of the fourteen codes (L0 included). An unknown code means
    // a card in an impossible state: throws FlowError "<code>is no found".
    static DeckPtr getDeck(const QString& code);
    // English name of a deck; a null text for L0 and unknown codes.
    static QString getDeckName(const QString& code);
    // 1 to 7 give D1 to D7; anything else D1.
    static QString getDeckTypeFromPin(uint pinType);
    // D1 to D7 give 1 to 7; anything else 0.
    static uint getPinTypeFromDeck(const QString& code);
    // The pin type after a run of pinned passes: climbs D2 to D7, then starts again at D2.
    static uint getNextPinType(uint pinType);
};

} // namespace zel
