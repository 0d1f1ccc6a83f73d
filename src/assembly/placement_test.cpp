// Tests of the placement: the default third point, the element axes along
// and across the structure's axes, a general orientation (bits, the rotated
// tensor, the trace records), and degenerate axes.
//
// The hexfloat values come from a separate evaluation of the same formulas
// in Python (IEEE doubles, the same order of operations).
#include "assembly/placement.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace rigidsum {
namespace {

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

std::string Show(double x) {
  std::ostringstream s;
  s << std::hexfloat << x << " (" << std::setprecision(17) << std::defaultfloat << x << ")";
  return s.str();
}

#define EXPECT_SAME_BITS(got, want) \
  EXPECT_EQ(Bits(got), Bits(want)) << "got " << Show(got) << ", want " << Show(want)

const double NaN = std::numeric_limits<double>::quiet_NaN();

struct Point {
  double x, y, z;
};

Component MakeComponent(Point p1, Point p2, Point p3, double Ix, double Iy, double Iz, double xl) {
  Component cp{};
  cp.x1 = p1.x, cp.y1 = p1.y, cp.z1 = p1.z;
  cp.x2 = p2.x, cp.y2 = p2.y, cp.z2 = p2.z;
  cp.x3 = p3.x, cp.y3 = p3.y, cp.z3 = p3.z;
  cp.IxxCG = Ix, cp.IyyCG = Iy, cp.IzzCG = Iz;
  cp.xl = xl;
  cp.weight = 2.5;
  return cp;
}

struct Placed {
  Component cp;
  Element el;
  std::string trace;
};

Placed Place(Component cp, double lgth, bool third_point_settled = false) {
  Placed p{cp, {}, {}};
  p.el.lgth = lgth;
  p.el.third_point_settled = third_point_settled;
  OutFile dbg;
  AttachMemory(dbg, "rigidsum.dbg", &p.trace, /*crlf=*/true);
  PlaceComponent(1, p.cp, p.el, dbg);
  return p;
}

// Only exactly (0, 0, 0) asks for the default: a quarter turn of P2 - P1
// about z, or P1 + (0, lgth, 0) when the axis is vertical.
TEST(DefaultThirdPointTest, BuildsOnlyForTheOrigin) {
  struct Case {
    Point p1, p2, p3;
    double lgth;
    Point want;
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
    Component cp = MakeComponent(c.p1, c.p2, c.p3, 0, 0, 0, 0);
    ApplyDefaultThirdPoint(cp, c.lgth);
    SCOPED_TRACE(testing::Message() << "P2 (" << c.p2.x << ", " << c.p2.y << ", " << c.p2.z << ")");
    EXPECT_SAME_BITS(cp.x3, c.want.x);
    EXPECT_SAME_BITS(cp.y3, c.want.y);
    EXPECT_SAME_BITS(cp.z3, c.want.z);
  }
}

// Element axes that lie along the structure's axes: the moments are only
// renamed and divided by 4632, the products vanish, the CG lies xl along x'.
TEST(PlaceComponentTest, AxesAlongStructureAxesPermuteMoments) {
  const double Ix = 3, Iy = 7, Iz = 11;
  struct Case {
    const char* what;
    Point p1, p2, p3;
    double lgth, xl;
    double IxxCG_of[3];  // which element moment becomes IxxCO, IyyCO, IzzCO
    Point cg;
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
    EXPECT_SAME_BITS(p.cp.IxxCO, c.IxxCG_of[0] / SLUG_FT2_FACTOR);
    EXPECT_SAME_BITS(p.cp.IyyCO, c.IxxCG_of[1] / SLUG_FT2_FACTOR);
    EXPECT_SAME_BITS(p.cp.IzzCO, c.IxxCG_of[2] / SLUG_FT2_FACTOR);
    EXPECT_EQ(p.cp.IxyCO, 0);
    EXPECT_EQ(p.cp.IyzCO, 0);
    EXPECT_EQ(p.cp.IxzCO, 0);
    EXPECT_SAME_BITS(p.cp.xcg, c.cg.x);
    EXPECT_SAME_BITS(p.cp.ycg, c.cg.y);
    EXPECT_SAME_BITS(p.cp.zcg, c.cg.z);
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
  EXPECT_SAME_BITS(p.cp.IxxCO, 0x1.61b69abfe3b3dp-7);
  EXPECT_SAME_BITS(p.cp.IyyCO, 0x1.61b69abfe3b3dp-7);
  EXPECT_SAME_BITS(p.cp.IzzCO, 0x1.61b69abfe3b3fp-6);
  EXPECT_SAME_BITS(p.cp.IxyCO, -0x1.61b69abfe3b3dp-7);
  EXPECT_EQ(p.cp.IyzCO, 0);
  EXPECT_EQ(p.cp.IxzCO, 0);
  EXPECT_SAME_BITS(p.cp.xcg, 0x1.6a09e667f3bccp-2);
  EXPECT_SAME_BITS(p.cp.ycg, 0x1.6a09e667f3bccp-2);
  EXPECT_NEAR(p.cp.IxyCO, -I / (2 * 4632), 1e-17);
  EXPECT_NEAR(p.cp.IzzCO, I / 4632, 1e-17);
}

// A general orientation: the bits, the tensor R diag(I) R^T built here from
// the exact element axes, and the eight trace records.
TEST(PlaceComponentTest, GeneralOrientationMatchesRotatedTensor) {
  const Point p1{1.5, -2, 3}, p2{7, 4, -1}, p3{2, 5, 9};
  const double Ix = 12.5, Iy = 80.25, Iz = 91.75, xl = 3.25;
  const double lgth = 0x1.2236b5fbe7711p+3;  // |P2 - P1| = sqrt(82.25)
  Placed p = Place(MakeComponent(p1, p2, p3, Ix, Iy, Iz, xl), lgth);

  EXPECT_SAME_BITS(p.cp.IxxCO, 0x1.ba12615fa1412p-7);
  EXPECT_SAME_BITS(p.cp.IyyCO, 0x1.751371e1ab561p-7);
  EXPECT_SAME_BITS(p.cp.IzzCO, 0x1.ea0de7c5553b7p-7);
  EXPECT_SAME_BITS(p.cp.IxyCO, -0x1.b7f859b97bd00p-8);
  EXPECT_SAME_BITS(p.cp.IyzCO, 0x1.f1f7cc6c19fafp-9);
  EXPECT_SAME_BITS(p.cp.IxzCO, 0x1.38907accd52f2p-8);
  EXPECT_SAME_BITS(p.cp.xcg, 0x1.bc4875bca2496p+1);
  EXPECT_SAME_BITS(p.cp.ycg, 0x1.337c642256760p-3);
  EXPECT_SAME_BITS(p.cp.zcg, 0x1.910af7a7ce20ep+0);

  // Exact axes in long double: x' along P2 - P1, z' along x' x (P3 - P1), y' = z' x x'.
  using LD = long double;
  const LD len = std::sqrt(LD(82.25));
  const LD x[3] = {LD(5.5) / len, LD(6) / len, LD(-4) / len};
  const LD v[3] = {0.5, 7, 6};
  LD z[3] = {x[1] * v[2] - x[2] * v[1], x[2] * v[0] - x[0] * v[2], x[0] * v[1] - x[1] * v[0]};
  const LD zl = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
  for (LD& c : z) c /= zl;
  const LD y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
  auto tensor = [&](int r, int c) {
    return static_cast<double>((Ix * x[r] * x[c] + Iy * y[r] * y[c] + Iz * z[r] * z[c]) / 4632);
  };
  const double tol = 1e-17;  // a few ulps of values near 0.01
  EXPECT_NEAR(p.cp.IxxCO, tensor(0, 0), tol);
  EXPECT_NEAR(p.cp.IyyCO, tensor(1, 1), tol);
  EXPECT_NEAR(p.cp.IzzCO, tensor(2, 2), tol);
  EXPECT_NEAR(p.cp.IxyCO, tensor(0, 1), tol);
  EXPECT_NEAR(p.cp.IyzCO, tensor(1, 2), tol);
  EXPECT_NEAR(p.cp.IxzCO, tensor(0, 2), tol);
  EXPECT_NEAR(p.cp.xcg, static_cast<double>(p1.x + xl * x[0]), 1e-15);
  EXPECT_NEAR(p.cp.ycg, static_cast<double>(p1.y + xl * x[1]), 1e-15);
  EXPECT_NEAR(p.cp.zcg, static_cast<double>(p1.z + xl * x[2]), 1e-15);

  EXPECT_EQ(p.trace,
            "lgth  9.06918E+00\r\n"
            "lx,ly,lz  6.06450E-01 -9.92203E-02  7.88907E-01\r\n"
            "mx,my,mz  6.61581E-01  6.13331E-01 -4.31433E-01\r\n"
            "nx,ny,nz -4.41054E-01  7.83569E-01  4.37597E-01\r\n"
            " Component            1   weight=   2.5000000000000000     \r\n"
            "IxxCO,IyyCO,IzzCO=  1.34910E-02  1.13854E-02  1.49553E-02\r\n"
            "xcg,ycg,zcg=  3.47096E+00  1.50140E-01  1.56657E+00\r\n"
            "IxyCO,IyzCO,IxzCO= -6.71341E-03  3.79919E-03  4.76935E-03\r\n");
}

// A shape that settled its third point keeps it, even the origin: here the
// origin below the axis turns y' to -z, where the default would give +y.
TEST(PlaceComponentTest, SettledThirdPointIsUsedAsGiven) {
  const double Ix = 3, Iy = 7, Iz = 11;
  Component cp = MakeComponent({0, 0, 1}, {10, 0, 1}, {0, 0, 0}, Ix, Iy, Iz, 5);
  Placed settled = Place(cp, 10, /*third_point_settled=*/true);
  EXPECT_EQ(settled.cp.y3, 0);
  EXPECT_SAME_BITS(settled.cp.IyyCO, Iz / SLUG_FT2_FACTOR);
  EXPECT_SAME_BITS(settled.cp.IzzCO, Iy / SLUG_FT2_FACTOR);
  Placed usual = Place(cp, 10);
  EXPECT_SAME_BITS(usual.cp.y3, 10.0);
  EXPECT_SAME_BITS(usual.cp.IyyCO, Iy / SLUG_FT2_FACTOR);
  EXPECT_SAME_BITS(usual.cp.IzzCO, Iz / SLUG_FT2_FACTOR);
}

// P1 = P2 (lgth 0) and a third point on the axis: the terms are not
// numbers, the run goes on, and normal_length tells the two apart.
TEST(PlaceComponentTest, DegenerateAxesGiveNonNumbers) {
  struct Case {
    const char* what;
    Point p1, p2, p3;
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
    for (double term : {p.cp.IxxCO, p.cp.IyyCO, p.cp.IzzCO, p.cp.IxyCO, p.cp.IyzCO, p.cp.IxzCO})
      EXPECT_TRUE(std::isnan(term)) << term;
    EXPECT_NE(p.trace.find("IxxCO,IyyCO,IzzCO=          NaN          NaN          NaN"), std::string::npos)
        << p.trace;
  }
}

}  // namespace
}  // namespace rigidsum
