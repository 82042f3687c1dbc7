#include "runtime/services/ImageFile.h"

#include "runtime/services/StorageFolder.h"

#include <QImageReader>

namespace rt {

QImage ImageFile::load(const QString& name) {
    const QString path = name.startsWith(QLatin1String(":/")) ? name : StorageFolder::resolve(name);
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true); // a file's name says little about what the service sent
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage ImageFile::scaledSmooth(const QImage& image, int width, int height) {
    if (image.isNull() || width <= 0 || height <= 0) return {};
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace rt
