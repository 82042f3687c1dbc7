/*
 * Hands an equip change to the shop proxy; without an item or a registered proxy it only logs.
 */
#include "app/control/ShopEquipItemCommand.h"

#include "app/consts/ShopCMD.h"
#include "app/model/ShopProxy.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void ShopEquipItemCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("ShopEquipItemCommand ") + notification.getName());
    const ShopItemPtr item = notification.bodyOr<ShopItemPtr>(nullptr);
    auto shop = facade().retrieveProxyAs<ShopProxy>(ShopProxy::NAME);
    // Any name other than EQUIP_ON counts as taking the item off.
    if (item && shop) shop->equipItem(item, notification.getName() == ShopCMD::EQUIP_ON);
}

} // namespace zel
