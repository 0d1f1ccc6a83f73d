// The dimensions that are sizes: lengths, radii, thicknesses, chords, areas
// and moments, which no real part has negative. Each shape reads them as
// given, so a negative one gives results that are as wrong as its sign; the
// dimensions that a shape sets to 0 when negative (code 2 b and c, code 4 d,
// code 8 b, code 9 a, code 10 d), or reads negative on purpose (a sweep
// offset, code 2's thin-wall gap c), are not among them.
#pragma once

#include <cstdint>

#include "rigidsum/component.h"

namespace rigidsum {

// The dimensions a to e as bits: bit 0 for a, ... bit 4 for e.
constexpr int DIMENSION_COUNT = 5;

// The sizes of `cp`'s shape and variant that hold a negative number (a
// NaN is none, nor -0), as bits. Raises no floating-point flag.
std::uint32_t NegativeSizes(const Component& cp);

// What dimension `dimension` (0 for a ... 4 for e) of `cp`'s shape and
// variant is, "outer radius"; nullptr when it is no size.
const char* SizeMeaning(const Component& cp, int dimension);

}  // namespace rigidsum
