#include "runtime/display/BlurFilter.h"

#include <cmath>

namespace rt {

QMarginsF BlurFilter::margins(double scale) const {
    const double q = passes(quality);
    const double h = blurSize(blurX) * scale * q / 2, v = blurSize(blurY) * scale * q / 2;
    return QMarginsF(h, v, h, v);
}

void BlurFilter::apply(QImage& layer, double scale) const {
    // A blur of b pixels spreads each pixel over b: a box of radius b/2 per pass.
    blur(layer, blurSize(blurX) * scale / 2, blurSize(blurY) * scale / 2, quality);
}

} // namespace rt
