#pragma once

#include "runtime/display/BitmapFilter.h"

namespace rt {

// A blurred, offset copy of the shape's silhouette drawn under it.
class DropShadowFilter : public BitmapFilter {
public:
    explicit DropShadowFilter(double distance = 4, double angle = 45, quint32 color = 0x000000, double alpha = 1,
                              double blurX = 4, double blurY = 4, double strength = 1, int quality = 1,
                              bool inner = false, bool knockout = false, bool hideObject = false);
    QMarginsF margins(double scale) const override;
    void apply(QImage& layer, double scale) const override;

    double distance, angle;
    quint32 color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout, hideObject;

private:
    // The shadow's displacement in device pixels.
    QPointF offset(double scale) const;
};

} // namespace rt
