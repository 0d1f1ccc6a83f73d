// Shapes 1 to 3: the point mass, the tube and the cone frustum. Expected
// bits and trace records come from tests/oracles/point_tube_cone.py, a
// separate evaluation of each formula in the same order of operations; the
// physics checks compare with the exact moments of the solids. The frame's
// own records and its handling of codes outside 1 to 13 are checked here too.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "test_bits.h"
#include "test_shapes.h"

#include "shapes/element.h"

namespace rigidsum {
namespace {

const char* const ORACLE = "tests/oracles/point_tube_cone.py";

const ShapeRow ROWS[] = {
    // Point mass: rho is the weight, a to c the moments in slug*ft^2.
    {"point mass", Along(1, 5, 1, 2, 3, 0, 0, 20), {5, 4632, 9264, 13896, 0}, ORACLE, ""},
    // Thin-walled tube: rho is the weight even below 0.4; a negative gap is used as given.
    {"thin tube", Along(2, 0.3, 2, 2, -1, 0, 0, 20),
     {0x1.3333333333333p-2, 0x1.3333333333333p+0, 0x1.43fffffffffffp+3, 0x1.43fffffffffffp+3,
      0x1.4p+3},
     ORACLE, ""},
    // Hollow tube with a negative inner radius (taken as 0) and a gap of 4.
    {"solid tube with gap", Along(2, 0.1, 3, -1, 4, 0, 0, 20),
     {0x1.69e762999999ap+5, 0x1.97244eecccccdp+7, 0x1.ece7cef533334p+10, 0x1.ece7cef533334p+10,
      0x1.4p+3},
     ORACLE, " volcyl   452.37981033325195     \r\n"},
    // A negative gap of a tube that is not thin is taken as 0.
    {"hollow tube, negative gap", Along(2, 0.1, 3, 2, -2, 0, 0, 20),
     {0x1.f6a4ec8000000p+4, 0x1.9866002800000p+7, 0x1.1f519b2fd5555p+10, 0x1.1f519b2fd5555p+10,
      0x1.4p+3},
     ORACLE, " volcyl   314.15264606475830     \r\n"},
    {"tube, rho 0.4 is a density", Along(2, 0.4, 3, 2, 0, 0, 0, 20),
     {0x1.f6a4ec8000000p+6, 0x1.9866002800000p+9, 0x1.1f519b2fd5555p+12, 0x1.1f519b2fd5555p+12,
      0x1.4p+3},
     ORACLE, " volcyl   314.15264606475830     \r\n"},
    // The limit is 0.4 at single precision, and only above it is rho the weight.
    {"tube, rho at the limit itself is a density", Along(2, 0x1.99999ap-2, 3, 2, 0, 0, 0, 20),
     {0x1.f6a4ecfda93b2p+6, 0x1.9866008e19801p+9, 0x1.1f519b77a9bc2p+12, 0x1.1f519b77a9bc2p+12,
      0x1.4p+3},
     ORACLE, " volcyl   314.15264606475830     \r\n"},
    {"tube, rho 0.5 is the weight", Along(2, 0.5, 3, 2, 0, 0, 0, 20),
     {0x1.0p-1, 0x1.a000000000000p+1, 0x1.24aaaaaaaaaabp+4, 0x1.24aaaaaaaaaabp+4, 0x1.4p+3},
     ORACLE, " volcyl   314.15264606475830     \r\n"},
    {"thin conical shell", Along(3, 0.1, 3, 3, 1, 0, 0.1, 10),
     {0x1.4811d93293c20p+0, 0x1.9a164f7f38b28p+2, 0x1.9fc865ef35edep+3, 0x1.9fc865ef35edep+3,
      0x1.0aaaaaaaaaaabp+2},
     ORACLE, ""},
    {"hollow frustum", Along(3, 0.1, 4, 3, 2, 1, 0, 10),
     {0x1.f6a7ee8000000p+3, 0x1.d73d2c3600000p+6, 0x1.6da5a5fad5558p+7, 0x1.6da5a5fad5558p+7,
      0x1.1555555555555p+2},
     ORACLE,
     " ki,kii,kiii=   58.904869481921196        418.87998580932623        294.96132334073383     \r\n"
     " vol   157.07999467849731     \r\n"},
    // Equal inner radii (here both 0) and equal outer radii take the
    // products of fourth degree in place of the quotients.
    {"solid frustum", Along(3, 0.1, 4, 0, 2, 0, 0, 10),
     {0x1.d525450000000p+4, 0x1.37a5623000000p+7, 0x1.27945a5b6746fp+8, 0x1.27945a5b6746fp+8,
      0x1.f6db6db6db6dbp+1},
     ORACLE,
     " ki,kii,kiii=   77.911507368087769        670.20798104000073        452.53998466900413     \r\n"
     " vol   293.21599006652832     \r\n"},
    {"hollow cylinder as a frustum", Along(3, 0.1, 3, 2, 3, 2, 0, 10),
     {0x1.f6a7ee8000000p+3, 0x1.9868376200000p+6, 0x1.6be6da1080000p+7, 0x1.6be6da1080000p+7,
      0x1.4p+2},
     ORACLE,
     " ki,kii,kiii=   51.050886884331703        523.59998226165771        392.69998669624329     \r\n"
     " vol   157.07999467849731     \r\n"},
};

TEST(PointTubeConeTest, MatchesIndependentEvaluation) {
  for (const ShapeRow& row : ROWS) ExpectShape(row);
}

// The frame's four header records and three result records around the
// shape's own; the header shows b as read (-1), not the 0 the shape worked with.
TEST(ShapeFrameTest, HeaderShowsTheInputsAsRead) {
  Component in = Along(2, 0.1, 3, -1, 4, 0, 0, 20);
  in.name = "Spar";
  EXPECT_EQ(Evaluate(in).trace,
            "  \r\n"
            " Evaluating element with shape code            2\r\n"
            " Spar\r\n"
            "Values used: a,b,c,rho=  3.00000E+00 -1.00000E+00  4.00000E+00  1.00000E-01\r\n"
            " volcyl   452.37981033325195     \r\n"
            "Computed IxxCG,IyyCG,IzzCG:  2.03571E+02  1.97162E+03  1.97162E+03\r\n"
            "mass  4.52380E+01\r\n"
            "xl  1.00000E+01\r\n");
}

TEST(ShapeFrameTest, CodeOutsideRangeAddsNothing) {
  for (int code : {0, -3, 14, 2147483647}) {
    SCOPED_TRACE(code);
    Evaluated r = Evaluate(Along(code, 7, 1, 2, 3, 4, 5, 20));
    EXPECT_EQ(r.el.weight, 0);
    EXPECT_EQ(r.el.IxxCG, 0);
    EXPECT_EQ(r.el.IyyCG, 0);
    EXPECT_EQ(r.el.IzzCG, 0);
    EXPECT_EQ(r.el.xl, 0);
    EXPECT_EQ(r.own, "");
    EXPECT_NE(r.trace.find("rho=" "  1.00000E+00  2.00000E+00  3.00000E+00  7.00000E+00\r\n"
                           "Computed IxxCG,IyyCG,IzzCG:  0.00000E+00  0.00000E+00  0.00000E+00\r\n"
                           "mass  0.00000E+00\r\nxl  0.00000E+00\r\n"),
              std::string::npos)
        << r.trace;
  }
}

TEST(PointMassTest, GivenSecondPointIsKept) {
  Evaluated r = Evaluate(Along(1, 5, 1, 2, 3, 0, 0, 20));
  EXPECT_EQ(r.el.lgth, 20);
  EXPECT_EQ(r.el.x2, 20);
}

TEST(PointMassTest, MissingSecondPointGivesUnitAxisAlongX) {
  Evaluated r = Evaluate(Through(1, 2, 0, 0, 0, 0, 0, {1, 2, 3}, {0, 0, 0}));
  EXPECT_EQ(r.el.lgth, 10);
  EXPECT_EQ(r.el.x2, 11);
  EXPECT_EQ(r.el.y2, 2);
  EXPECT_EQ(r.el.z2, 3);
  EXPECT_EQ(Distance(r.el.x1, r.el.y1, r.el.z1, r.el.x2, r.el.y2, r.el.z2), r.el.lgth);

  // A coordinate that is not a number is not zero: P2 stays as given.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Evaluated n = Evaluate(Through(1, 2, 0, 0, 0, 0, 0, {0, 0, 0}, {0, nan, 0}));
  EXPECT_TRUE(std::isnan(n.el.y2));
  EXPECT_EQ(n.el.x2, 0);
}

// Moments of a solid of revolution with radius outer(x) and bore inner(x),
// slice by slice, Simpson's rule over each stretch of the axis the solid
// fills: about the axis, and about a transverse axis through the CG.
struct Exact {
  double mass, Iaxis, Itransverse, xcg;
};

struct Slices {
  double volume = 0, first = 0, second = 0, axial = 0, diametral = 0;
};

template <typename Outer, typename Inner>
void AddSlices(Slices& s, double x0, double x1, Outer outer, Inner inner) {
  const int n = 2000;
  const double h = (x1 - x0) / n / 3;
  for (int i = 0; i <= n; ++i) {
    const double x = x0 + (x1 - x0) * i / n;
    const double w = h * ((i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2));
    const double R = outer(x), r = inner(x);
    const double area = M_PI * (R * R - r * r);
    const double polar = M_PI * (R * R * R * R - r * r * r * r) / 2;  // per unit length
    s.volume += w * area;
    s.first += w * area * x;
    s.second += w * area * x * x;
    s.axial += w * polar;
    s.diametral += w * polar / 2;  // a disc's moment about its diameter is half its polar moment
  }
}

Exact Moments(double rho, const Slices& s) {
  Exact e;
  e.mass = rho * s.volume;
  e.xcg = s.first / s.volume;
  e.Iaxis = rho * s.axial;
  e.Itransverse = rho * (s.diametral + s.second) - e.mass * e.xcg * e.xcg;
  return e;
}

// The rounded multiples of pi (1.0472 for pi/3, 3.1416, the tube's
// 3.1415265) explain about 2e-5.
void ExpectNearExact(const Evaluated& r, const Exact& e) {
  EXPECT_NEAR(r.el.weight / e.mass, 1, 3e-5);
  EXPECT_NEAR(r.el.xl / e.xcg, 1, 3e-5);
  EXPECT_NEAR(r.el.IxxCG / e.Iaxis, 1, 3e-5);
  EXPECT_NEAR(r.el.IyyCG / e.Itransverse, 1, 3e-5);
  EXPECT_EQ(r.el.IzzCG, r.el.IyyCG);
  EXPECT_TRUE(std::isfinite(r.el.IxxCG) && std::isfinite(r.el.IyyCG));
}

TEST(ConeFrustumTest, SolidAndHollowFrustumsMatchExactMoments) {
  struct Case { double a, b, c, d; } cases[] = {
      {4, 0, 2, 0},  // solid frustum, a nose cone
      {3, 2, 3, 2},  // hollow cylinder
      {4, 3, 2, 1},  // hollow frustum
      {2, 0, 0, 0},  // a full cone to a point
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a << " " << k.b << " " << k.c << " " << k.d);
    const double L = 10, rho = 0.1;
    Slices s;
    AddSlices(
        s, 0, L, [&](double x) { return k.a + (k.c - k.a) * x / L; },
        [&](double x) { return k.b + (k.d - k.b) * x / L; });
    ExpectNearExact(Evaluate(Along(3, rho, k.a, k.b, k.c, k.d, 0, L)), Moments(rho, s));
  }
}

// A tube that is not thin is two stretches of a hollow cylinder, outer radius
// a and bore b, either side of a central gap of length c.
TEST(TubeTest, HollowAndSolidTubesMatchExactMoments) {
  struct Case { double a, b, c, L; } cases[] = {
      {3, 2, 0, 20},    // hollow, no gap
      {3, 0, 0, 20},    // solid rod
      {3, 2, 4, 20},    // hollow, with a gap
      {1.5, 1, 30, 40}, // a gap longer than the two stretches
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a << " " << k.b << " " << k.c << " " << k.L);
    const double rho = 0.1;
    auto outer = [&](double) { return k.a; };
    auto bore = [&](double) { return k.b; };
    Slices s;
    AddSlices(s, 0, (k.L - k.c) / 2, outer, bore);
    AddSlices(s, (k.L + k.c) / 2, k.L, outer, bore);
    ExpectNearExact(Evaluate(Along(2, rho, k.a, k.b, k.c, 0, 0, k.L)), Moments(rho, s));
  }
}

}  // namespace
}  // namespace rigidsum
