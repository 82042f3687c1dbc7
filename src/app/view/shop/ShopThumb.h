#pragma once

#include "app/model/vo/ShopItemData.h"

#include <QImage>
#include <QRectF>
#include <functional>
#include <memory>

namespace rt {
class Bitmap;
class Trackable;
}

namespace zel {

// Loads an item's thumbnail for a shop cell or detail; `done` gets the picture (null when the item
// has none) once, unless `owner` is gone by then.
class ShopThumb {
public:
    ShopThumb() = delete;
    static void load(const ShopItemData& item, const rt::Trackable* owner, std::function<void(const QImage&)> done);
    // The loaded picture as a smoothed bitmap named "thumb", drawn in `place`.
    static std::shared_ptr<rt::Bitmap> picture(const QImage& image, const QRectF& place);
};

} // namespace zel
