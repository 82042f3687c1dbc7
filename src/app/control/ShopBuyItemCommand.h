#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// BUY_ITEM (the ShopItemPtr to buy, after the shop window's own checks) asks the service to sell it;
// BUY_OK (the popup code) and BUY_FAIL (the service's text) go on as MSG with the same body, so the
// shop's message popup opens before the grid is drawn again.
class ShopBuyItemCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
