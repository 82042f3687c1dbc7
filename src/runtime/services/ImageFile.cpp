/*
 * Loads pictures through the shared ImageCache and makes scaled copies; a resource path is used as
 * it stands, any other name is resolved against the storage folder first.
 */
#include "runtime/services/ImageFile.h"

#include "runtime/display/ImageCache.h"
#include "runtime/services/StorageFolder.h"

namespace rt {

QImage ImageFile::load(const QString& name) {
    const QString path = name.startsWith(QLatin1String(":/")) ? name : StorageFolder::resolve(name);
    if (path.isEmpty()) return {};
    return ImageCache::instance().load(path);
}

QImage ImageFile::scaledSmooth(const QImage& image, int width, int height) {
    if (image.isNull() || width <= 0 || height <= 0) return {};
    // Proportions aren't kept: a 100x50 picture asked for at 40x40 is squeezed to 40x40.
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace rt
