#pragma once

#include <QImage>
#include <QString>

namespace rt {

// Pictures from the storage folder (a relative name) or the resources (":/..."), ready to draw.
class ImageFile {
public:
    // The decoded picture in the renderer's pixel format; a null image ("no picture") when the file
    // is missing, empty, outside the storage folder or not a picture.
    static QImage load(const QString& name);
    // A smoothed copy at the given size (a null image stays null; a non-positive size gives null).
    static QImage scaledSmooth(const QImage& image, int width, int height);
};

} // namespace rt
