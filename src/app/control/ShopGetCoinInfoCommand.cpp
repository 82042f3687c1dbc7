/*
 * Passes the request to the shop proxy without reading the notification; with no proxy registered
 * it only logs.
 */
#include "app/control/ShopGetCoinInfoCommand.h"

#include "app/model/ShopProxy.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

void ShopGetCoinInfoCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("ShopGetCoinInfoCommand"));
    if (auto shop = facade().retrieveProxyAs<ShopProxy>(ShopProxy::NAME)) shop->getCoinInfo();
}

} // namespace zel
