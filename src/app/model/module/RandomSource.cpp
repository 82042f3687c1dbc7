/*
 * Wraps a draw function, either a Mersenne Twister or one given by the caller, and forces its
 * results into range. Whole numbers go through next as well, so one seed fixes both kinds of draw.
 */
#include "app/model/module/RandomSource.h"

#include <cmath>
#include <memory>
#include <random>

namespace zel {

namespace {

RandomSource::Draw engineDraw(quint32 seed) {
    // Copies of a source share this engine through the pointer, so they continue one sequence
    // instead of each repeating it.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::generate_canonical<double, 53>(*engine); };
}

} // namespace

RandomSource::RandomSource() : m_draw(engineDraw(std::random_device{}())) {}

RandomSource::RandomSource(Draw draw) : m_draw(draw ? std::move(draw) : engineDraw(std::random_device{}())) {}

RandomSource RandomSource::seeded(quint32 seed) { return RandomSource(engineDraw(seed)); }

double RandomSource::next() const {
    // The negated test below also catches NaN, for which every comparison is false.
    const double r = m_draw();
    // generate_canonical may return exactly 1.0 on some libraries; a custom draw may be anything.
    if (!(r >= 0.0)) return 0.0;
    if (r >= 1.0) return std::nextafter(1.0, 0.0);
    return r;
}

int RandomSource::below(int n) const {
    if (n <= 0) return 0;
    // With n = 4, a draw of 0.75 gives 3 and 0.2 gives 0.
    const int i = static_cast<int>(std::floor(next() * n));
    return i < n ? i : n - 1;
}

} // namespace zel
