#pragma once

#include "runtime/display/BitmapFilter.h"

namespace rt {

// A coloured halo around (or, inner, inside) the drawn shape, e.g. the glow of a pressed button.
class GlowFilter : public BitmapFilter {
public:
    explicit GlowFilter(quint32 color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                        double strength = 2, int quality = 1, bool inner = false, bool knockout = false);
    QMarginsF margins(double scale) const override;
    void apply(QImage& layer, double scale) const override;

    quint32 color;
    double alpha;
    double blurX, blurY, strength;
    int quality;
    bool inner, knockout;
};

} // namespace rt
