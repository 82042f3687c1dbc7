#pragma once

#include "app/view/common/CommonPopup.h"

namespace zel {

// The common two-button popup with captions of the self-update's own (install / quit, retry /
// quit) in place of OK and cancel.
class UpdatePopup : public CommonPopup {
public:
    UpdatePopup(const QString& text, const QString& okCaption, const QString& cancelCaption);
};

} // namespace zel
