// Shape 7, the spherical cap shell. Expected bits and trace records come
// from tests/oracles/spherical_cap.py, a separate evaluation of the formulas
// in the same order of operations; a second check integrates the shell's
// slices numerically, with exact pi.
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "test_bits.h"
#include "test_shapes.h"

namespace rigidsum {
namespace {

const char* const ORACLE = "tests/oracles/spherical_cap.py";

// Along(7, rho, 0, b, c, 0, 0, lgth): b the wall, c the outer radius, lgth the
// outer cap's height. The numbers are the rows' indices.
const ShapeRow CAP_ROWS[] = {
    // 0: a shell cap lower than a hemisphere.
    {"lower than a hemisphere", Along(7, 0.1, 0, 1.0, 10.0, 0, 0, 4.0),
     {0x1.4f1a9f0000000p+4, 0x1.35a584d32dbadp+9, 0x1.4c005967f0cccp+8, 0x1.4c005967f0cccp+8,
      0x1.c428f5c28f5c4p+0},
     ORACLE,
     "vol1,vol2,acvol  4.35635E+02  2.26195E+02  2.09440E+02\r\n"
     "xbar1,xbar2,xlt  7.38462E+00  7.03125E+00  7.76625E+00\r\n"
     "xm1,xm2,tm  4.35635E+01  2.26195E+01  2.09440E+01\r\n"
     "xi1,xi2  9.70461E+02  3.51168E+02\r\n"
     "temp1,temp2,temp3,temp4  8.37760E+03  5.47694E+03  4.94689E+03  3.64146E+03\r\n"
     "actemp  3.32001E+02\r\n"},
    // 1: b = L, a solid cap: the inner cap is empty and temp3 = temp4.
    {"b = L, a solid cap", Along(7, 0.1, 0, 4.0, 10.0, 0, 0, 4.0),
     {0x1.5c82160000000p+5, 0x1.e53b070ab92c0p+9, 0x1.0683eb4ec4ec0p+9, 0x1.0683eb4ec4ec0p+9,
      0x1.6276276276278p+0},
     ORACLE,
     "vol1,vol2,acvol  4.35635E+02  0.00000E+00  4.35635E+02\r\n"
     "xbar1,xbar2,xlt  7.38462E+00  6.00000E+00  7.38462E+00\r\n"
     "xm1,xm2,tm  4.35635E+01  0.00000E+00  4.35635E+01\r\n"
     "xi1,xi2  9.70461E+02  0.00000E+00\r\n"
     "temp1,temp2,temp3,temp4  8.37760E+03  5.47694E+03  6.51442E+02  6.51442E+02\r\n"
     "actemp  5.25031E+02\r\n"},
    // 2: a hemispherical shell, L = c: d = 0, so xl = xlt and temp2 = temp4 = 0.
    {"hemispherical shell, L = c", Along(7, 0.1, 0, 1.0, 10.0, 0, 0, 10.0),
     {0x1.c610df2000000p+5, 0x1.acd6bfc835afep+11, 0x1.0c2bf1c75e5aap+11, 0x1.0c2bf1c75e5aap+11,
      0x1.308f963302d58p+2},
     ORACLE,
     "vol1,vol2,acvol  2.09440E+03  1.52682E+03  5.67582E+02\r\n"
     "xbar1,xbar2,xlt  3.75000E+00  3.37500E+00  4.75876E+00\r\n"
     "xm1,xm2,tm  2.09440E+02  1.52682E+02  5.67582E+01\r\n"
     "xi1,xi2  8.37760E+03  4.94689E+03\r\n"
     "temp1,temp2,temp3,temp4  8.37760E+03  0.00000E+00  4.94689E+03  0.00000E+00\r\n"
     "actemp  2.14537E+03\r\n"},
    // 3: rho 0.4 exactly is a density.
    {"rho 0.4 is a density", Along(7, 0.4, 0, 1.0, 10.0, 0, 0, 10.0),
     {0x1.c610df2000000p+7, 0x1.acd6bfc835afep+13, 0x1.0c2bf1c75e5aap+13, 0x1.0c2bf1c75e5aap+13,
      0x1.308f963302d58p+2},
     ORACLE,
     "vol1,vol2,acvol  2.09440E+03  1.52682E+03  5.67582E+02\r\n"
     "xbar1,xbar2,xlt  3.75000E+00  3.37500E+00  4.75876E+00\r\n"
     "xm1,xm2,tm  8.37760E+02  6.10727E+02  2.27033E+02\r\n"
     "xi1,xi2  3.35104E+04  1.97876E+04\r\n"
     "temp1,temp2,temp3,temp4  3.35104E+04  0.00000E+00  1.97876E+04  0.00000E+00\r\n"
     "actemp  8.58149E+03\r\n"},
    // 4: rho 12 is the weight; the masses use 12/acvol, so tm is 12.
    {"rho 12 is the weight", Along(7, 12.0, 0, 1.0, 10.0, 0, 0, 10.0),
     {12.0, 0x1.6aaa6a8863304p+9, 0x1.c594d469b8497p+8, 0x1.c594d469b8497p+8,
      0x1.308f963302d58p+2},
     ORACLE,
     "vol1,vol2,acvol  2.09440E+03  1.52682E+03  5.67582E+02\r\n"
     "xbar1,xbar2,xlt  3.75000E+00  3.37500E+00  4.75876E+00\r\n"
     "xm1,xm2,tm  4.42804E+01  3.22804E+01  1.20000E+01\r\n"
     "xi1,xi2  1.77122E+03  1.04589E+03\r\n"
     "temp1,temp2,temp3,temp4  1.77122E+03  0.00000E+00  1.04589E+03  0.00000E+00\r\n"
     "actemp  4.53581E+02\r\n"},
    // 5: a cap higher than a hemisphere, the base plane inside the inner sphere.
    {"higher than a hemisphere", Along(7, 0.1, 0, 1.0, 10.0, 0, 0, 15.0),
     {0x1.5a69eb6800000p+6, 0x1.6fafddcfd29fap+12, 0x1.1704c991b1de9p+12, 0x1.1704c991b1de9p+12,
      0x1.d076de423e87ap+2},
     ORACLE,
     "vol1,vol2,acvol  3.53430E+03  2.66827E+03  8.66034E+02\r\n"
     "xbar1,xbar2,xlt  1.25000E+00  9.23077E-01  2.25726E+00\r\n"
     "xm1,xm2,tm  3.53430E+02  2.66827E+02  8.66034E+01\r\n"
     "xi1,xi2  1.50208E+04  9.13778E+03\r\n"
     "temp1,temp2,temp3,temp4  8.37760E+03 -4.43424E+03  4.94689E+03 -2.95939E+03\r\n"
     "actemp  4.46430E+03\r\n"},
    // 6: a thin shell of odd dimensions.
    {"thin shell of odd dimensions", Along(7, 0.065, 0, 0.35, 12.7, 0, 0, 5.3),
     {0x1.25aa5d907be79p+3, 0x1.fd2995eb25dfcp+8, 0x1.12b89ec2c2aaap+8, 0x1.12b89ec2c2aaap+8,
      0x1.482dfb25b0ba6p+1},
     ORACLE,
     "vol1,vol2,acvol  9.64840E+02  8.23654E+02  1.41185E+02\r\n"
     "xbar1,xbar2,xlt  9.23803E+00  9.11361E+00  9.96390E+00\r\n"
     "xm1,xm2,tm  6.27146E+01  5.35375E+01  9.17705E+00\r\n"
     "xi1,xi2  2.33119E+03  1.82203E+03\r\n"
     "temp1,temp2,temp3,temp4  1.79908E+04  1.13724E+04  1.56447E+04  1.02121E+04\r\n"
     "actemp  2.74721E+02\r\n"},
    // 7: wall thicker than the cap is high (b > L): the inner cap's height
    // is clamped to 0, temp4 = F(e, e), and the shell is the solid outer cap.
    {"wall thicker than the cap is high", Along(7, 0.1, 0, 5.0, 10.0, 0, 0, 3.0),
     {0x1.9726bea000000p+4, 0x1.bde3245616e26p+8, 0x1.d7dc4673bfff8p+7, 0x1.d7dc4673bfff8p+7,
      0x1.071c71c71c720p+0},
     ORACLE,
     "vol1,vol2,acvol  2.54470E+02  0.00000E+00  2.54470E+02\r\n"
     "xbar1,xbar2,xlt  8.02778E+00  5.00000E+00  8.02778E+00\r\n"
     "xm1,xm2,tm  2.54470E+01  0.00000E+00  2.54470E+01\r\n"
     "xi1,xi2  4.45887E+02  0.00000E+00\r\n"
     "temp1,temp2,temp3,temp4  8.37760E+03  6.50173E+03  2.61800E+02  2.61800E+02\r\n"
     "actemp  2.35930E+02\r\n"},
    // 8: base plane below the inner sphere (L > 2c - b): the inner cap is the
    // whole inner sphere, h = 2e and temp4 = F(e, -e).
    {"base plane below the inner sphere", Along(7, 0.1, 0, 2.0, 10.0, 0, 0, 19.0),
     {0x1.92c0cb9400000p+7, 0x1.5f6b9f6f58536p+13, 0x1.575242dbc0e5ap+13, 0x1.575242dbc0e5ap+13,
      0x1.248165d7437eap+3},
     ORACLE,
     "vol1,vol2,acvol  4.15843E+03  2.14467E+03  2.01377E+03\r\n"
     "xbar1,xbar2,xlt  6.81818E-02  0.00000E+00  1.40796E-01\r\n"
     "xm1,xm2,tm  4.15843E+02  2.14467E+02  2.01377E+02\r\n"
     "xi1,xi2  1.67358E+04  5.49035E+03\r\n"
     "temp1,temp2,temp3,temp4  8.37760E+03 -8.10302E+03  2.74517E+03 -2.74517E+03\r\n"
     "actemp  1.09863E+04\r\n"},
    // 9: b = c = L, a solid hemisphere: e = 0 and h = 0 would be 0/0 in
    // xbar2 and xi2; the empty inner cap has xbar2 = e and xi2 = 0.
    {"b = c = L, a solid hemisphere", Along(7, 0.1, 0, 10.0, 10.0, 0, 0, 10.0),
     {0x1.a2e146c000000p+7, 0x1.05cccc7973331p+13, 0x1.538598d8a0000p+12, 0x1.538598d8a0000p+12,
      0x1.e000000000000p+1},
     ORACLE,
     "vol1,vol2,acvol  2.09440E+03  0.00000E+00  2.09440E+03\r\n"
     "xbar1,xbar2,xlt  3.75000E+00  0.00000E+00  3.75000E+00\r\n"
     "xm1,xm2,tm  2.09440E+02  0.00000E+00  2.09440E+02\r\n"
     "xi1,xi2  8.37760E+03  0.00000E+00\r\n"
     "temp1,temp2,temp3,temp4  8.37760E+03  0.00000E+00  0.00000E+00  0.00000E+00\r\n"
     "actemp  5.43235E+03\r\n"},
};

TEST(SphericalCapShellTest, MatchesFormulasAndTrace) {
  for (const ShapeRow& row : CAP_ROWS) ExpectShape(row);
}

// d and e are working values: what the input gives for them changes nothing,
// and they are left as the base plane's distance and the inner radius.
TEST(SphericalCapShellTest, InputDAndEHaveNoEffect) {
  for (ShapeRow row : CAP_ROWS) {
    row.in.d = 99.5;
    row.in.e = -7.25;
    const Evaluated r = ExpectShape(row);
    SCOPED_TRACE(row.what);
    EXPECT_EQ(r.el.d, row.in.c - row.in.p2.x);
    EXPECT_EQ(r.el.e, row.in.c - row.in.b);
  }
}

// A wall thicker than the cap is high leaves no cavity: the results are
// those of the solid cap of the same height (b = L), bit for bit.
TEST(SphericalCapShellTest, WallThickerThanCapIsTheSolidOuterCap) {
  const ShapeRow& thick = CAP_ROWS[7];
  ExpectShape({"solid cap as high as the thick one", Along(7, 0.1, 0, 3.0, 10.0, 0, 0, 3.0),
               thick.want, thick.oracle});
}

// ---- The exact shell ------------------------------------------------------

struct Exact {
  double weight, IxxCG, IyyCG, xl;
};

// Slices of the shell normal to its axis, z from the spheres' centre: a disc
// of the outer sphere less a disc of the inner one where that one exists.
// Each piece's integrand is a polynomial in z of degree 5 at most, which
// composite Simpson integrates to far better than the tolerances below.
template <typename F>
double IntegrateShell(double c, double e, double d, F f) {
  auto simpson = [&f](double r, double lo, double hi) {
    if (!(hi > lo)) return 0.0;
    const int n = 2000;
    const double h = (hi - lo) / n;
    double s = f(lo, r * r - lo * lo) + f(hi, r * r - hi * hi);
    for (int i = 1; i < n; ++i) {
      const double z = lo + i * h;
      s += (i % 2 ? 4 : 2) * f(z, r * r - z * z);
    }
    return s * h / 3;
  };
  const double inner = e > 0 ? simpson(e, std::fmax(d, -e), e) : 0.0;
  return simpson(c, d, c) - inner;
}

// rho_or_weight by the weight-or-density rule, as the shape reads it.
Exact ExactShell(double rho_or_weight, double b, double c, double L) {
  constexpr double pi = std::numbers::pi;
  const double e = c - b, d = c - L;
  const double V = IntegrateShell(c, e, d, [](double, double r2) { return pi * r2; });
  const double rho = rho_or_weight > 0.4000000059604645 ? rho_or_weight / V : rho_or_weight;
  const double m = rho * V;
  const double zc =
      rho * IntegrateShell(c, e, d, [](double z, double r2) { return pi * r2 * z; }) / m;
  const double axial =
      rho * IntegrateShell(c, e, d, [](double, double r2) { return pi * r2 * r2 / 2; });
  const double about_centre = rho * IntegrateShell(c, e, d, [](double z, double r2) {
                                return pi * r2 * (r2 / 4 + z * z);
                              });
  return {m, axial, about_centre - m * zc * zc, zc - d};
}

// The volumes and moments carry 1.0472 for pi/3 (and 0.05236, 0.20944,
// 0.15 alike), each off by 2.3e-6: with a density the results are high by
// about that; with a given weight only the moments' mix of constants shows.
// Without the clamps of the inner cap, cases 7 and 8 are off by 28 % and
// 1.3 % in weight.
TEST(SphericalCapShellTest, AgreesWithExactShell) {
  EXPECT_NEAR(double(1.0472f) * 3 / std::numbers::pi - 1, 2.3046e-6, 1e-9);
  for (const ShapeRow& row : CAP_ROWS) {
    SCOPED_TRACE(row.what);
    const Element el = Evaluate(row.in).el;
    const Exact x = ExactShell(row.in.rho, row.in.b, row.in.c, row.in.p2.x);
    const double tolerance = 3e-6;
    EXPECT_NEAR(el.weight / x.weight - 1, 0, tolerance) << Show(el.weight);
    EXPECT_NEAR(el.IxxCG / x.IxxCG - 1, 0, tolerance) << Show(el.IxxCG);
    EXPECT_NEAR(el.IyyCG / x.IyyCG - 1, 0, tolerance) << Show(el.IyyCG);
    EXPECT_NEAR(el.xl, x.xl, 1e-9 * row.in.c) << Show(el.xl);
  }
}

}  // namespace
}  // namespace rigidsum
