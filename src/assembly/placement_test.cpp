// Tests of the placement: the default third point, the element axes along
// and across the structure's axes, a general orientation (bits, the rotated
// tensor, the trace records), and degenerate axes.
//
// The hexfloat values and the trace records come from
// tests/oracles/placement.py, a separate evaluation of the same formulas in
// the same order of operations (Python floats are IEEE doubles).
#include "assembly/placement.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "test_bits.h"
#include "rigidsum/report.h"

namespace rigidsum {
namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// An element as a shape leaves it: its points, moments, CG distance and weight.
Element MakeComponent(Vec3 p1, Vec3 p2, Vec3 p3, double Ix, double Iy, double Iz, double xl) {
  Element cp;
  cp.x1 = p1.x, cp.y1 = p1.y, cp.z1 = p1.z;
  cp.x2 = p2.x, cp.y2 = p2.y, cp.z2 = p2.z;
  cp.x3 = p3.x, cp.y3 = p3.y, cp.z3 = p3.z;
  cp.IxxCG = Ix, cp.IyyCG = Iy, cp.IzzCG = Iz;
  cp.xl = xl;
  cp.weight = 2.5;
  return cp;
}

struct Placed {
  Element el;
  ComponentResult cp;
  std::string trace;
};

Placed Place(Element el, double lgth, bool third_point_settled = false) {
  Placed p{el, {}, {}};
  p.el.lgth = lgth;
  p.el.third_point_settled = third_point_settled;
  TraceText trace;
  PlaceComponent(1, p.el, p.cp, &trace);
  p.trace = trace.text;
  return p;
}

// Only exactly (0, 0, 0) asks for the default: a quarter turn of P2 - P1
// about z, or P1 + (0, lgth, 0) when the axis is vertical.
TEST(DefaultThirdPointTest, BuildsOnlyForTheOrigin) {
  struct Case {
    Vec3 p1, p2, p3;
    double lgth;
    Vec3 want;
  };
  const Case cases[] = {
      {{0, 0, 0}, {20, 0, 0}, {0, 0, 0}, 20, {0, 20, 0}},
      {{1, 2, 3}, {4, 6, 3}, {0, 0, 0}, 5, {-3, 5, 3}},
      {{1, 2, 3}, {1, 2, 8}, {0, 0, 0}, 5, {1, 7, 3}},     // vertical, P2 above P1
      {{0, 0, 0}, {0, 0, -4}, {0, 0, 0}, 4, {0, 4, 0}},    // vertical, P2 below P1
      {{1, 2, 3}, {4, 6, 3}, {0, 0, 5}, 5, {0, 0, 5}},     // zeros in a given point
      {{1, 2, 3}, {4, 6, 3}, {NaN, 0, 0}, 5, {NaN, 0, 0}}, // a non-number is not zero
  };
  for (const Case& c : cases) {
    Element cp = MakeComponent(c.p1, c.p2, c.p3, 0, 0, 0, 0);
    cp.lgth = c.lgth;
    ApplyDefaultThirdPoint(cp);
    SCOPED_TRACE(testing::Message() << "P2 (" << c.p2.x << ", " << c.p2.y << ", " << c.p2.z << ")");
    EXPECT_BITS(cp.x3, c.want.x);
    EXPECT_BITS(cp.y3, c.want.y);
    EXPECT_BITS(cp.z3, c.want.z);
  }
}

// Element axes that lie along the structure's axes: the moments are only
// renamed and divided by 4632, the products vanish, the CG lies xl along x'.
TEST(PlaceComponentTest, AxesAlongStructureAxesPermuteMoments) {
  const double Ix = 3, Iy = 7, Iz = 11;
  struct Case {
    const char* what;
    Vec3 p1, p2, p3;
    double lgth, xl;
    double IxxCG_of[3];  // which element moment becomes IxxCO, IyyCO, IzzCO
    Vec3 cg;
  };
  const Case cases[] = {
      {"along x, default P3", {0, 0, 0}, {20, 0, 0}, {0, 0, 0}, 20, 10, {Ix, Iy, Iz}, {10, 0, 0}},
      {"vertical up", {0, 0, 0}, {0, 0, 20}, {0, 0, 0}, 20, 10, {Iz, Iy, Ix}, {0, 0, 10}},
      {"vertical down", {0, 0, 0}, {0, 0, -20}, {0, 0, 0}, 20, 10, {Iz, Iy, Ix}, {0, 0, -10}},
      {"given P3 (0, 0, 5)", {0, 0, 0}, {10, 0, 0}, {0, 0, 5}, 10, 4, {Ix, Iz, Iy}, {4, 0, 0}},
      {"xl = 0 at P1", {2, 3, 4}, {12, 3, 4}, {0, 0, 0}, 10, 0, {Ix, Iy, Iz}, {2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Placed p = Place(MakeComponent(c.p1, c.p2, c.p3, Ix, Iy, Iz, c.xl), c.lgth);
    EXPECT_BITS(p.cp.inertia.xx, c.IxxCG_of[0] / SLUG_FT2_FACTOR);
    EXPECT_BITS(p.cp.inertia.yy, c.IxxCG_of[1] / SLUG_FT2_FACTOR);
    EXPECT_BITS(p.cp.inertia.zz, c.IxxCG_of[2] / SLUG_FT2_FACTOR);
    EXPECT_EQ(p.cp.inertia.xy, 0);
    EXPECT_EQ(p.cp.inertia.yz, 0);
    EXPECT_EQ(p.cp.inertia.xz, 0);
    EXPECT_BITS(p.cp.cg.x, c.cg.x);
    EXPECT_BITS(p.cp.cg.y, c.cg.y);
    EXPECT_BITS(p.cp.cg.z, c.cg.z);
  }
}

// The vertical axis's y' is the structure's +y and its z' is -x (P2 above
// P1) or +x (below), as the trace's rows of direction cosines show. The
// negative zeros are those of the cross products as written (0*(-1) - 0*0).
TEST(PlaceComponentTest, VerticalAxisTraceRows) {
  struct Case {
    double z2;
    const char* rows;
  };
  const Case cases[] = {
      {20,
       "lx,ly,lz  0.00000E+00  0.00000E+00 -1.00000E+00\r\n"
       "mx,my,mz  0.00000E+00  1.00000E+00  0.00000E+00\r\n"
       "nx,ny,nz  1.00000E+00 -0.00000E+00  0.00000E+00\r\n"},
      {-20,
       "lx,ly,lz  0.00000E+00  0.00000E+00  1.00000E+00\r\n"
       "mx,my,mz  0.00000E+00  1.00000E+00 -0.00000E+00\r\n"
       "nx,ny,nz -1.00000E+00  0.00000E+00  0.00000E+00\r\n"},
  };
  for (const Case& c : cases) {
    Placed p = Place(MakeComponent({0, 0, 0}, {0, 0, c.z2}, {0, 0, 0}, 3, 7, 11, 10), 20);
    EXPECT_EQ(p.trace.substr(0, 19), "lgth  2.00000E+01\r\n");
    EXPECT_EQ(p.trace.substr(19, 147), c.rows);
  }
}

// A thin rod from (0, 0, 0) to (1, 1, 0): the tensor element Ixy is minus
// the product integral, negative for mass along the line x = y.
TEST(PlaceComponentTest, DiagonalRodHasNegativeProduct) {
  const double I = 100;
  Placed p = Place(MakeComponent({0, 0, 0}, {1, 1, 0}, {0, 0, 0}, 0, I, I, 0.5), std::sqrt(2.0));
  EXPECT_BITS(p.cp.inertia.xx, 0x1.61b69abfe3b3dp-7);
  EXPECT_BITS(p.cp.inertia.yy, 0x1.61b69abfe3b3dp-7);
  EXPECT_BITS(p.cp.inertia.zz, 0x1.61b69abfe3b3fp-6);
  EXPECT_BITS(p.cp.inertia.xy, -0x1.61b69abfe3b3dp-7);
  EXPECT_EQ(p.cp.inertia.yz, 0);
  EXPECT_EQ(p.cp.inertia.xz, 0);
  EXPECT_BITS(p.cp.cg.x, 0x1.6a09e667f3bccp-2);
  EXPECT_BITS(p.cp.cg.y, 0x1.6a09e667f3bccp-2);
  EXPECT_NEAR(p.cp.inertia.xy, -I / (2 * 4632), 1e-17);
  EXPECT_NEAR(p.cp.inertia.zz, I / 4632, 1e-17);
}

// A general orientation: the bits, the tensor R diag(I) R^T built here from
// the exact element axes, and the eight trace records. The case is one in
// which every regrouping of the six sums and of their products changes a bit.
TEST(PlaceComponentTest, GeneralOrientationMatchesRotatedTensor) {
  const Vec3 p1{-14.7, 21.9, -14.8}, p2{-28.7, -4.6, -9.3}, p3{0.2, 26.5, -13.5};
  const double Ix = 176.54, Iy = 145.02, Iz = 137.08, xl = 11.3;
  const double lgth = 0x1.e78a6fbd979bcp+4;  // |P2 - P1|
  Placed p = Place(MakeComponent(p1, p2, p3, Ix, Iy, Iz, xl), lgth);

  EXPECT_BITS(p.cp.inertia.xx, 0x1.0bd6319763279p-5);
  EXPECT_BITS(p.cp.inertia.yy, 0x1.297dfed7e8070p-5);
  EXPECT_BITS(p.cp.inertia.zz, 0x1.eb9ce9fe72b51p-6);
  EXPECT_BITS(p.cp.inertia.xy, 0x1.6f55757f5ced9p-9);
  EXPECT_BITS(p.cp.inertia.yz, -0x1.911f0b2038bf7p-10);
  EXPECT_BITS(p.cp.inertia.xz, -0x1.2eba5692e1ba2p-12);
  EXPECT_BITS(p.cp.cg.x, -0x1.3e44b1a108a78p+4);
  EXPECT_BITS(p.cp.cg.y, 0x1.8253b751926fcp+3);
  EXPECT_BITS(p.cp.cg.z, -0x1.9854ff67df99ap+3);

  // Exact axes in long double: x' along P2 - P1, z' along x' x (P3 - P1), y' = z' x x'.
  using LD = long double;
  LD x[3] = {LD(p2.x) - p1.x, LD(p2.y) - p1.y, LD(p2.z) - p1.z};
  const LD v[3] = {LD(p3.x) - p1.x, LD(p3.y) - p1.y, LD(p3.z) - p1.z};
  const LD xn = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  for (LD& c : x) c /= xn;
  LD z[3] = {x[1] * v[2] - x[2] * v[1], x[2] * v[0] - x[0] * v[2], x[0] * v[1] - x[1] * v[0]};
  const LD zn = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
  for (LD& c : z) c /= zn;
  const LD y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
  auto tensor = [&](int r, int c) {
    return static_cast<double>((Ix * x[r] * x[c] + Iy * y[r] * y[c] + Iz * z[r] * z[c]) / 4632);
  };
  const double tol = 5e-17;  // about 7 ulps of the largest terms, near 0.03
  EXPECT_NEAR(p.cp.inertia.xx, tensor(0, 0), tol);
  EXPECT_NEAR(p.cp.inertia.yy, tensor(1, 1), tol);
  EXPECT_NEAR(p.cp.inertia.zz, tensor(2, 2), tol);
  EXPECT_NEAR(p.cp.inertia.xy, tensor(0, 1), tol);
  EXPECT_NEAR(p.cp.inertia.yz, tensor(1, 2), tol);
  EXPECT_NEAR(p.cp.inertia.xz, tensor(0, 2), tol);
  EXPECT_NEAR(p.cp.cg.x, static_cast<double>(p1.x + xl * x[0]), 1e-14);
  EXPECT_NEAR(p.cp.cg.y, static_cast<double>(p1.y + xl * x[1]), 1e-14);
  EXPECT_NEAR(p.cp.cg.z, static_cast<double>(p1.z + xl * x[2]), 1e-14);

  EXPECT_EQ(p.trace,
            "lgth  3.04713E+01\r\n"
            "lx,ly,lz -4.59449E-01  8.71685E-01 -1.70508E-01\r\n"
            "mx,my,mz -8.69671E-01 -4.02484E-01  2.85796E-01\r\n"
            "nx,ny,nz  1.80498E-01  2.79594E-01  9.42999E-01\r\n"
            " Component            1   weight=   2.5000000000000000     \r\n"
            "IxxCO,IyyCO,IzzCO=  3.26949E-02  3.63150E-02  3.00057E-02\r\n"
            "xcg,ycg,zcg= -1.98918E+01  1.20727E+01 -1.27604E+01\r\n"
            "IxyCO,IyzCO,IxzCO=  2.80253E-03 -1.53016E-03 -2.88704E-04\r\n");
}

// A shape that settled its third point keeps it, even the origin: here the
// origin below the axis turns y' to -z, where the default would give +y.
TEST(PlaceComponentTest, SettledThirdPointIsUsedAsGiven) {
  const double Ix = 3, Iy = 7, Iz = 11;
  Element cp = MakeComponent({0, 0, 1}, {10, 0, 1}, {0, 0, 0}, Ix, Iy, Iz, 5);
  Placed settled = Place(cp, 10, /*third_point_settled=*/true);
  EXPECT_EQ(settled.cp.p3.y, 0);
  EXPECT_BITS(settled.cp.inertia.yy, Iz / SLUG_FT2_FACTOR);
  EXPECT_BITS(settled.cp.inertia.zz, Iy / SLUG_FT2_FACTOR);
  Placed usual = Place(cp, 10);
  EXPECT_BITS(usual.cp.p3.y, 10.0);
  EXPECT_BITS(usual.cp.inertia.yy, Iy / SLUG_FT2_FACTOR);
  EXPECT_BITS(usual.cp.inertia.zz, Iz / SLUG_FT2_FACTOR);
}

// P1 = P2 (lgth 0) and a third point on the axis: the terms are not
// numbers, the run goes on, and normal_length tells the two apart.
TEST(PlaceComponentTest, DegenerateAxesGiveNonNumbers) {
  struct Case {
    const char* what;
    Vec3 p1, p2, p3;
    double lgth;
    bool normal_zero;
  };
  const Case cases[] = {
      {"P1 = P2", {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, 0, false},
      {"P3 on the axis", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 10, true},
      {"P3 = P1", {1, 1, 1}, {5, 1, 1}, {1, 1, 1}, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Placed p = Place(MakeComponent(c.p1, c.p2, c.p3, 3, 7, 11, 2), c.lgth);
    EXPECT_EQ(p.el.normal_length == 0, c.normal_zero) << p.el.normal_length;
    const Mat3& I = p.cp.inertia;
    for (double term : {I.xx, I.yy, I.zz, I.xy, I.yz, I.xz}) EXPECT_TRUE(std::isnan(term)) << term;
    EXPECT_NE(p.trace.find("IxxCO,IyyCO,IzzCO=          NaN          NaN          NaN"), std::string::npos)
        << p.trace;
  }
}

// The test for the default third point compares as IEEE does, and raises
// no flag, with subnormal operands too (a comparison would raise denormal).
TEST(PlacementTest, DefaultThirdPointTestRaisesNothing) {
  const double values[] = {0.0,  -0.0, 1.0,  -1.0, 4.9e-324, -4.9e-324, 2.2250738585072009e-308,
                           1e308, std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), NaN};
  for (double a : values) {
    EXPECT_EQ(ZeroRaisingNothing(a), a == 0) << a;
    for (double b : values) EXPECT_EQ(EqualRaisingNothing(a, b), a == b) << a << " " << b;
  }
  ClearFpExceptions();
  volatile double subnormal = 4.9e-324, zero = 0.0;
  const bool equal = EqualRaisingNothing(subnormal, zero), is_zero = ZeroRaisingNothing(subnormal);
  EXPECT_EQ(RaisedFpExceptions().bits, 0u);
  EXPECT_FALSE(equal);
  EXPECT_FALSE(is_zero);
}

}  // namespace
}  // namespace rigidsum
