#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// EQUIP_ON / EQUIP_OFF (the owned ShopItemPtr, already changed on the device) tell the service.
class ShopEquipItemCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
