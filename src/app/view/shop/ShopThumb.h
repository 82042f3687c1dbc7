#pragma once

#include "app/model/vo/ShopItemData.h"

#include <QImage>
#include <functional>

namespace rt {
class Trackable;
}

namespace zel {

// Loads an item's thumbnail for a shop cell or detail; `done` gets the picture (null when the item
// has none) once, unless `owner` is gone by then.
class ShopThumb {
public:
    ShopThumb() = delete;
    static void load(const ShopItemData& item, const rt::Trackable* owner, std::function<void(const QImage&)> done);
};

} // namespace zel
