#pragma once

#include <cmath>

namespace ktv {

// Real-to-whole conversions of the panel round to nearest with ties to even
// (7.5 -> 8, 6.5 -> 6), as the processor's tools always have.
inline double roundHalfEven(double x) {
    return std::nearbyint(x);
}

// Single-precision variant, for geometry computed in float.
inline float roundHalfEven(float x) {
    return std::nearbyintf(x);
}

} // namespace ktv
