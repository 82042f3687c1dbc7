#pragma once

#include "runtime/display/DisplayObject.h"

#include <QImage>

namespace rt {

// A picture at the object's origin, drawn at its pixel size. Images are shared, not copied
// (QImage is implicitly shared). Smoothing filters it when scaled or rotated.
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
    QImage m_image;
    bool m_smoothing;
};

} // namespace rt
