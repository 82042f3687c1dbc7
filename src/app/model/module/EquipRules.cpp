/*
 * Decides from an item's place, sex and worn state what putting it on would do to the member's
 * other items. The functions only read the items and return an answer; changing them is left to
 * the caller.
 */
#include "app/model/module/EquipRules.h"

#include "app/consts/PopupMsg.h"

namespace zel {

namespace {
const QString SEX_ONE = QStringLiteral("1");
const QString SEX_TWO = QStringLiteral("2");

QString otherSex(const QString& sex) {
    if (sex == SEX_ONE) return SEX_TWO;
    if (sex == SEX_TWO) return SEX_ONE;
    return {};
}
} // namespace

QString EquipRules::refusal(const ShopItemData& item, const QList<ShopItemPtr>& owned) {
    // Base characters and pieces for any sex skip this check, and with no base character worn
    // nothing is refused here.
    if (item.join != JOIN_CHARACTER && item.sex != SEX_ANY) {
        ShopItemPtr character;
        for (const ShopItemPtr& mine : owned)
            if (mine && mine->join == JOIN_CHARACTER && mine->isEquip) character = mine;
        if (character && character->sex != item.sex) return PopupMsg::NOT_SAME_SEX;
    }
    if (item.join == JOIN_MIDDLE)
        for (const ShopItemPtr& mine : owned)
            if (mine && mine->join == JOIN_CHARACTER && mine->isAdmin == QLatin1String("Y") && mine->isEquip)
                return PopupMsg::FAIL_EQUIP_ADMIN;
    return {};
}

bool EquipRules::staysOn(const ShopItemData& item) { return item.join == JOIN_CHARACTER && item.isEquip; }

bool EquipRules::goesOff(const ShopItemData& item, const ShopItemData& mine) {
    const QString other = otherSex(item.sex);
    // An item of sex "1" takes off those of sex "2", while pieces marked "0" stay unless worn in
    // the same place.
    return (mine.join == item.join && mine.isEquip) || (!other.isEmpty() && mine.sex == other);
}

} // namespace zel
