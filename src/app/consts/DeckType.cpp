/*
 * Translates between deck codes, button indexes, titles, pin types and the live deck lists held by
 * ZelCtrl. Only getDeck rejects an unknown code, by throwing; the other lookups return a fallback
 * or a text built from the input. getDeckTypeFromPin and getPinTypeFromDeck undo each other for
 * pins 1 to 7 only.
 */
#include "app/consts/DeckType.h"

#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowError.h"

namespace zel {

QString DeckType::getDeckNameAt(const QString& index) {
    if (index == QLatin1String("0"))
        return DECKN;
    if (index == QLatin1String("9"))
        return DECKL1;
    return QStringLiteral("D") + index;
}

QString DeckType::getDeckTextFieldName(const QString& code) {
    // Tested first because right(1) below would give L1 the same title as D1, "1번 데크".
    if (code == DECKL1)
        return QStringLiteral("해당 기능을 준비중입니다.");
    if (code == DECKN)
        return QStringLiteral("뉴 데크");
    return code.right(1) + QStringLiteral("번 데크");
}

DeckPtr DeckType::getDeck(const QString& code) {
    ZelCtrl& c = ZelCtrl::gi();
    // The two arrays are matched by position, so a deck added to one needs the same place in the
    // other and a higher loop bound.
    const DeckPtr decks[] = {c.deckN, c.deck1, c.deck2, c.deck3, c.deck4, c.deck5, c.deck6, c.deck7,
                             c.deck8, c.deckL0, c.deckL1, c.deckL2, c.deckL3, c.deckM};
    const QString* codes[] = {&DECKN, &DECK1, &DECK2, &DECK3, &DECK4, &DECK5, &DECK6, &DECK7,
                              &DECK8, &DECKL0, &DECKL1, &DECKL2, &DECKL3, &DECKM};
    for (int i = 0; i < 14; ++i) {
        if (code == *codes[i])
            return decks[i];
    }
    // Caught with the other impossible card states where the study notifications are handled.
    throw FlowError((code + QStringLiteral("is no found")).toStdString());
}

QString DeckType::getDeckName(const QString& code) {
    if (code == DECKN)
        return QStringLiteral("New");
    for (int i = 1; i <= 8; ++i) {
        if (code == QStringLiteral("D%1").arg(i))
            return QStringLiteral("Deck %1").arg(i);
    }
    if (code == DECKL1 || code == DECKL2 || code == DECKL3 || code == DECKM)
        return QStringLiteral("Deck ") + code;
    return QString();
}

QString DeckType::getDeckTypeFromPin(uint pinType) {
    return pinType >= 1 && pinType <= 7 ? QStringLiteral("D%1").arg(pinType) : DECK1;
}

uint DeckType::getPinTypeFromDeck(const QString& code) {
    for (uint i = 1; i <= 7; ++i) {
        if (code == QStringLiteral("D%1").arg(i))
            return i;
    }
    return 0;
}

// Pin 6 gives 7, while 7, 0 and 1 all give 2, so D1 is never the next deck.
uint DeckType::getNextPinType(uint pinType) {
    return pinType >= 2 && pinType <= 6 ? pinType + 1 : 2;
}

} // namespace zel
