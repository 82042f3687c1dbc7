#pragma once

#include <QtGlobal>
#include <functional>

namespace zel {

// A uniform random number in [0, 1) on demand. The study engine draws every random choice
// (new-card templates, answer candidates) through one of these so that a seeded source makes
// a run reproducible.
class RandomSource {
public:
    using Draw = std::function<double()>;

    // Seeded from the device's entropy.
    RandomSource();
    explicit RandomSource(Draw draw);
    // A reproducible source (tests, benchmarks).
    static RandomSource seeded(quint32 seed);

    // A number from 0 to below 1; a source that hands out anything else is clamped into range.
    double next() const;
    // A whole number from 0 to below n (0 when n is 0 or less).
    int below(int n) const;

private:
    Draw m_draw;
};

} // namespace zel
