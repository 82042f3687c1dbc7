#include "runtime/display/BlurFilter.h"

#include <cmath>

namespace rt {

QMarginsF BlurFilter::margins(double scale) const {
    const double q = std::max(1, quality);
    return QMarginsF(blurX * scale * q / 2, blurY * scale * q / 2, blurX * scale * q / 2, blurY * scale * q / 2);
}

void BlurFilter::apply(QImage& layer, double scale) const {
    // A blur of b pixels spreads each pixel over b: a box of radius b/2 per pass.
    blur(layer, blurX * scale / 2, blurY * scale / 2, std::max(1, quality));
}

} // namespace rt
