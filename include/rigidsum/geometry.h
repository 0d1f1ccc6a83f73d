// Points, vectors and 3 by 3 tensors in the structure's axes.
//
// Inertia tensors follow one sign convention throughout the library: the
// diagonal holds the moments of inertia and the off-diagonal terms are the
// tensor's elements, minus the product integrals,
//   xx = integral of (y^2 + z^2) dm,   xy = yx = -integral of x*y dm,
// about the point and axes the result names (the origin or a CG). A tensor of
// this library is symmetric: xy equals yx, xz equals zx, yz equals zy.
#pragma once

#include <cmath>
#include <initializer_list>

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

// Row `row`, column `col` of `m`, each 0 to 2 for x to z. Each element is
// named: the members are separate objects, which no pointer arithmetic
// from one reaches.
constexpr double At(const Mat3& m, int row, int col) {
  switch (3 * row + col) {
    case 0: return m.xx;
    case 1: return m.xy;
    case 2: return m.xz;
    case 3: return m.yx;
    case 4: return m.yy;
    case 5: return m.yz;
    case 6: return m.zx;
    case 7: return m.zy;
    default: return m.zz;  // row 2, column 2
  }
}

// Column `col` of `m` as a vector (0 to 2 for x to z).
constexpr Vec3 Column(const Mat3& m, int col) { return {At(m, 0, col), At(m, 1, col), At(m, 2, col)}; }

// The symmetric tensor of these moments and off-diagonal elements.
inline Mat3 SymmetricTensor(double xx, double yy, double zz, double xy, double xz, double yz) {
  return {xx, xy, xz, xy, yy, yz, xz, yz, zz};
}

// Whether every value is a number, neither infinite nor NaN. The values are
// tested in order up to the first that is not finite (testing a subnormal
// value raises the denormal-operand flag on x86, so which values are tested
// can show in the floating-point flags); a tensor's are tested row by row.
inline bool AllFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}
inline bool AllFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool AllFinite(const Mat3& m) {
  return AllFinite(Vec3{m.xx, m.xy, m.xz}) && AllFinite(Vec3{m.yx, m.yy, m.yz}) && AllFinite(Vec3{m.zx, m.zy, m.zz});
}

}  // namespace rigidsum
