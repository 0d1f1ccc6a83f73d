// The distance of two points as every part of the library forms it: the
// frame's lgth, and a model's hemispherical shell, whose radius is that
// distance to the last bit.
#pragma once

#include <cmath>

namespace rigidsum {

// sqrt of the three squared differences added in order x, y, z.
inline double Distance(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  return std::sqrt(((dx * dx) + (dy * dy)) + (dz * dz));
}

}  // namespace rigidsum
