#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// GET_COIN_INFO asks for the member's coin history (answered by SHOW_COIN_INFO).
class ShopGetCoinInfoCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
