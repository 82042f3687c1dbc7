/*
 * Softens a layer with the shared box blur; sizes and quality are public fields, read afresh by
 * each margins or apply call.
 */
#pragma once

#include "runtime/display/BitmapFilter.h"

namespace rt {

class BlurFilter : public BitmapFilter {
public:
    explicit BlurFilter(double blurX = 4, double blurY = 4, int quality = 1)
        : blurX(blurX), blurY(blurY), quality(quality) {}
    QMarginsF margins(double scale) const override;
    void apply(QImage& layer, double scale) const override;

    double blurX, blurY;
    int quality;
};

} // namespace rt
