/*
 * Splits the buying traffic by notification name: a purchase goes to the shop proxy, anything else
 * is sent on as a message.
 */
#include "app/control/ShopBuyItemCommand.h"

#include "app/consts/ShopCMD.h"
#include "app/model/ShopProxy.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void ShopBuyItemCommand::execute(const mvc::Notification& notification) {
    korvane7::Log::mvc(QStringLiteral("ShopBuyItemCommand ") + notification.getName());
    if (notification.getName() == ShopCMD::BUY_ITEM) {
        const ShopItemPtr item = notification.bodyOr<ShopItemPtr>(nullptr);
        auto shop = facade().retrieveProxyAs<ShopProxy>(ShopProxy::NAME);
        if (item && shop) shop->buyItem(item);
        return;
    }
    // Without a QString body the message still goes out, with an empty text.
    sendNotification(ShopCMD::MSG, notification.bodyOr<QString>(QString()));
}

} // namespace zel
