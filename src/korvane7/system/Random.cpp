#include "korvane7/system/Random.h"

#include <QRandomGenerator>
#include <cmath>

namespace korvane7 {

namespace {
Random::Source& source() {
    static Random::Source s;
    return s;
}
} // namespace

double Random::next() {
    if (auto& s = source()) {
        const double r = s();
        // A scripted source may hand back 1.0 or junk; keep the contract of [0, 1).
        if (!std::isfinite(r) || r < 0.0)
            return 0.0;
        return r < 1.0 ? r : std::nextafter(1.0, 0.0);
    }
    return QRandomGenerator::global()->generateDouble();
}

Random::Source Random::setSource(Source s) {
    std::swap(source(), s);
    return s;
}

} // namespace korvane7
