/*
 * Starts an item's thumbnail load and turns the loaded image into a placed bitmap. The two steps
 * are separate: load hands the image to the caller's callback, and the caller decides whether to
 * call picture.
 */
#include "app/view/shop/ShopThumb.h"

#include "app/view/common/character/ItemImageLoader.h"
#include "runtime/core/Event.h"
#include "runtime/display/Bitmap.h"

#include <memory>

namespace zel {

void ShopThumb::load(const ShopItemData& item, const rt::Trackable* owner, std::function<void(const QImage&)> done) {
    auto loader = std::make_shared<ItemImageLoader>(item.thumbFileName, item.serverThumbImg);
    // The listener is held by the loader itself, so capturing a strong pointer would make the
    // loader keep itself alive.
    std::weak_ptr<ItemImageLoader> weak = loader;
    loader->addEventListener(
        ItemImageLoader::EVENT_GET_IMG,
        [weak, done = std::move(done)](rt::Event&) {
            if (const auto reporting = weak.lock()) done(reporting->img);
        },
        owner);
    loader->loadImg();
}

std::shared_ptr<rt::Bitmap> ShopThumb::picture(const QImage& image, const QRectF& place) {
    auto bitmap = std::make_shared<rt::Bitmap>(image, true);
    bitmap->setName(QStringLiteral("thumb"));
    bitmap->setX(place.x());
    bitmap->setY(place.y());
    // Width and height are set independently, so the picture takes the proportions of the place.
    bitmap->setWidth(place.width());
    bitmap->setHeight(place.height());
    return bitmap;
}

} // namespace zel
