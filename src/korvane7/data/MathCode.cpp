#include "korvane7/data/MathCode.h"

#include "korvane7/system/Random.h"

#include <algorithm>
#include <cmath>

namespace korvane7 {

int MathCode::getRandomScope(int min, int max) {
    // Summed as a real and clamped, so a scope as wide as the int range cannot overflow the cast.
    const double drawn = min + std::floor(Random::next() * (static_cast<double>(max) - min + 1));
    const double lo = std::min(min, max);
    const double hi = std::max(min, max);
    return static_cast<int>(std::clamp(drawn, lo, hi));
}

double MathCode::getRoundNumber(double value, int digits) {
    const double power = std::pow(10.0, digits);
    return std::floor(value * power) / power;
}

double MathCode::getSquare(double x, int n) {
    double result = x;
    for (int i = 0; i < n; ++i)
        result *= x;
    return result;
}

double MathCode::getAbsGap(double a, double b) { return std::fabs(std::fabs(a) - std::fabs(b)); }

} // namespace korvane7
