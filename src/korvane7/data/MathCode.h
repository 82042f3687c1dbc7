#pragma once

namespace korvane7 {

// Small number helpers.
class MathCode {
public:
    // Uniform whole number from min to max, both included.
    static int getRandomScope(int min, int max);
    // The value cut (not rounded) to `digits` decimals: 12.39 gives 12.3, -0.01 gives -0.1.
    static double getRoundNumber(double value, int digits = 1);
    // x to the power n + 1 (getSquare(10, 0) is 10).
    static double getSquare(double x, int n);
    // | |a| - |b| |: the distance that tells a tap from a drag.
    static double getAbsGap(double a, double b);
};

} // namespace korvane7
