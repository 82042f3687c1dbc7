#pragma once

#include "app/model/vo/ShopItemData.h"

#include <QList>
#include <QString>

namespace zel {

// What a tap on an owned item in my room may do, without the room: the refusals (a piece for the
// other sex than the worn base character, a middle piece over an administrator's base character),
// the base character that is only ever replaced, and the pieces that come off when one goes on (the
// one worn in the same place, and everything for the other sex).
class EquipRules {
public:
    static inline const QString JOIN_CHARACTER = QStringLiteral("1");
    static inline const QString JOIN_MIDDLE = QStringLiteral("4");
    static inline const QString SEX_ANY = QStringLiteral("0");

    // The popup code that refuses the tap on `item` given what the member owns, or "" when it may go.
    static QString refusal(const ShopItemData& item, const QList<ShopItemPtr>& owned);
    // A worn base character stays on: a tap on it does nothing.
    static bool staysOn(const ShopItemData& item);
    // Whether `mine` comes off when `item` goes on.
    static bool goesOff(const ShopItemData& item, const ShopItemData& mine);
};

} // namespace zel
