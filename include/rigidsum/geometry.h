// Points, vectors and 3 by 3 tensors in the structure's axes.
//
// Inertia tensors follow one sign convention throughout the library: the
// diagonal holds the moments of inertia and the off-diagonal terms are the
// tensor's elements, minus the product integrals,
//   xx = integral of (y^2 + z^2) dm,   xy = yx = -integral of x*y dm,
// about the point and axes the result names (the origin or a CG). A tensor of
// this library is symmetric: xy equals yx, xz equals zx, yz equals zy.
#pragma once

#include "rigidsum/config.h"

namespace rigidsum {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// A 3 by 3 matrix by its elements, row by row: xy is row x, column y.
struct Mat3 {
  double xx = 0, xy = 0, xz = 0;
  double yx = 0, yy = 0, yz = 0;
  double zx = 0, zy = 0, zz = 0;
};

// Row `row`, column `col` of `m`, each 0 to 2 for x to z.
inline double At(const Mat3& m, int row, int col) {
  const double* rows[3] = {&m.xx, &m.yx, &m.zx};
  return rows[row][col];
}

// Column `col` of `m` as a vector (0 to 2 for x to z).
inline Vec3 Column(const Mat3& m, int col) { return {At(m, 0, col), At(m, 1, col), At(m, 2, col)}; }

// The symmetric tensor of these moments and off-diagonal elements.
inline Mat3 SymmetricTensor(double xx, double yy, double zz, double xy, double xz, double yz) {
  return {xx, xy, xz, xy, yy, yz, xz, yz, zz};
}

}  // namespace rigidsum
