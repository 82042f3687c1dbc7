#pragma once

#include <functional>

namespace korvane7 {

// The one uniform random source of the library: numbers in [0, 1). Tests install a seeded or
// scripted source; the app uses the system generator.
class Random {
public:
    using Source = std::function<double()>;

    static double next();
    // Installs a source; returns the previous one. An empty source restores the system generator.
    static Source setSource(Source source);
};

} // namespace korvane7
