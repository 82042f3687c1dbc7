#pragma once

#include "runtime/display/DisplayObject.h"

#include <QImage>

namespace rt {

// A picture at the object's origin, drawn at its pixel size. Images are shared, not copied
// (QImage is implicitly shared). Smoothing filters it when scaled or rotated; a smoothed picture
// drawn scaled keeps its scaled pixels until its scale (or its place within a device pixel)
// changes, so a frame blits them instead of filtering the whole picture again (which also runs on
// Qt's thread pool).
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(QImage image = {}, bool smoothing = false);

    const QImage& bitmapData() const { return m_image; }
    void setBitmapData(QImage image);
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool v);

    bool hasContent() const override { return !m_image.isNull(); }
    QRectF contentBounds() const override { return QRectF(0, 0, m_image.width(), m_image.height()); }
    // Pictures take hits on their whole rectangle.
    bool hitContent(QPointF local) const override { return contentBounds().contains(local); }
    void paintContent(const RenderContext& ctx) const override;

private:
    // The picture as the device transform draws it (on a transparent ground), and where.
    struct Scaled {
        QImage image;
        qint64 source = 0;
        QTransform within; // the transform's scale and its offset within a device pixel
        int hints = 0;
        QPoint origin;     // of the image relative to the transform's whole-pixel offset
    };
    bool drawScaled(const RenderContext& ctx) const;

    QImage m_image;
    bool m_smoothing;
    mutable Scaled m_scaled;
};

} // namespace rt
