// The numbers of the angle tables (resources 5300 and 5301): 1,000,000 x
// the sine and cosine of each whole degree, rounded to the nearest integer.
// Header-only, so that the resource builder writes the very numbers the
// game computes when a table is missing.
#pragma once

#include <cmath>
#include <cstdint>

inline int32_t GraphSineOf(int degree) {
    // The quarter points are exact, so the table is symmetric to the digit.
    switch (((degree % 360) + 360) % 360) {
    case 0:
    case 180: return 0;
    case 90: return 1000000;
    case 270: return -1000000;
    default: {
        const double radians = double(degree) * 3.14159265358979323846 / 180.0;
        return int32_t(std::lround(std::sin(radians) * 1000000.0));
    }
    }
}

inline int32_t GraphCosineOf(int degree) { return GraphSineOf(degree + 90); }
