// Shapes 1 to 3. Expected bits come from tests/oracles/point_tube_cone.py, a
// separate evaluation of each formula in the same order of operations; the
// physics checks compare with the exact moments of the solids.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "test_bits.h"
#include "test_shapes.h"

#include "shapes/element.h"
#include "rigidsum/report.h"
#include "shapes/shapes.h"

namespace rigidsum {
namespace {

struct ShapeCase {
  const char* what;
  int code;
  double rho, a, b, c, d, e, L;
  double weight, IxxCG, IyyCG, xl;
};

TEST(PointTubeConeTest, MatchesIndependentEvaluation) {
  const ShapeCase cases[] = {
      // Thin-walled tube: rho is the weight even below 0.4; a negative gap is used as given.
      {"thin tube", 2, 0.3, 2, 2, -1, 0, 0, 20,
       0x1.3333333333333p-2, 0x1.3333333333333p+0, 0x1.43fffffffffffp+3, 0x1.4000000000000p+3},
      // Hollow tube with a negative inner radius (taken as 0) and a gap of 4.
      {"solid tube with gap", 2, 0.1, 3, -1, 4, 0, 0, 20,
       0x1.69e762999999ap+5, 0x1.97244eecccccdp+7, 0x1.ece7cef533334p+10, 0x1.4p+3},
      {"tube, rho 0.4 is a density", 2, 0.4, 3, 2, 0, 0, 0, 20,
       0x1.f6a4ec8000000p+6, 0x1.9866002800000p+9, 0x1.1f519b2fd5555p+12, 0x1.4p+3},
      {"tube, rho 0.5 is the weight", 2, 0.5, 3, 2, 0, 0, 0, 20,
       0x1.0p-1, 0x1.a000000000000p+1, 0x1.24aaaaaaaaaabp+4, 0x1.4p+3},
      {"thin conical shell", 3, 0.1, 3, 3, 1, 0, 0.1, 10,
       0x1.4811d93293c20p+0, 0x1.9a164f7f38b28p+2, 0x1.9fc865ef35edep+3, 0x1.0aaaaaaaaaaabp+2},
      {"hollow frustum", 3, 0.1, 4, 3, 2, 1, 0, 10,
       0x1.f6a7ee8000000p+3, 0x1.d73d2c3600000p+6, 0x1.6da5a5fad5558p+7, 0x1.1555555555555p+2},
      // Equal inner radii (here both 0) and equal outer radii take the
      // products of fourth degree in place of the quotients.
      {"solid frustum", 3, 0.1, 4, 0, 2, 0, 0, 10,
       0x1.d525450000000p+4, 0x1.37a5623000000p+7, 0x1.27945a5b6746fp+8, 0x1.f6db6db6db6dbp+1},
      {"hollow cylinder as a frustum", 3, 0.1, 3, 2, 3, 2, 0, 10,
       0x1.f6a7ee8000000p+3, 0x1.9868376200000p+6, 0x1.6be6da1080000p+7, 0x1.4p+2},
  };
  for (const ShapeCase& k : cases) {
    SCOPED_TRACE(k.what);
    Evaluated r = Evaluate(k.code, k.rho, k.a, k.b, k.c, k.d, k.e, k.L);
    EXPECT_BITS(r.cp.weight, k.weight);
    EXPECT_BITS(r.cp.IxxCG, k.IxxCG);
    EXPECT_BITS(r.cp.IyyCG, k.IyyCG);
    EXPECT_BITS(r.cp.IzzCG, k.IyyCG);
    EXPECT_BITS(r.cp.xl, k.xl);
  }
}

TEST(PointTubeConeTest, TraceRecordsOfEachBranch) {
  // The tube's volume, after the frame's header and before its results; the
  // header shows b as read (-1), not the 0 the shape worked with.
  EXPECT_EQ(Evaluate(2, 0.1, 3, -1, 4, 0, 0).trace,
            "  \r\n"
            " Evaluating element with shape code            2\r\n"
            " \r\n"
            "Values used: a,b,c,rho=  3.00000E+00 -1.00000E+00  4.00000E+00  1.00000E-01\r\n"
            " volcyl   452.37981033325195     \r\n"
            "Computed IxxCG,IyyCG,IzzCG:  2.03571E+02  1.97162E+03  1.97162E+03\r\n"
            "mass  4.52380E+01\r\n"
            "xl  1.00000E+01\r\n");
  std::string frustum = Evaluate(3, 0.1, 4, 3, 2, 1, 0, 10).trace;
  EXPECT_NE(frustum.find("\r\n ki,kii,kiii=   58.904869481921196        418.87998580932623        "
                         "294.96132334073383     \r\n vol   157.07999467849731     \r\nComputed"),
            std::string::npos)
      << frustum;
  // The thin-walled tube, the thin shell and the point mass write nothing of their own.
  for (int code : {1, 2, 3}) {
    std::string t = Evaluate(code, 1, 2, 2, 0, 0, 0.1).trace;
    EXPECT_NE(t.find("rho=" "  2.00000E+00  2.00000E+00  0.00000E+00  1.00000E+00\r\nComputed"),
              std::string::npos)
        << t;
  }
}

TEST(PointMassTest, MomentsFromSlugFeetSquared) {
  Evaluated r = Evaluate(1, 5, 1, 2, 3, 0, 0);
  EXPECT_EQ(r.cp.weight, 5);
  EXPECT_EQ(r.cp.IxxCG, 4632);
  EXPECT_EQ(r.cp.IyyCG, 9264);
  EXPECT_EQ(r.cp.IzzCG, 13896);
  EXPECT_EQ(r.cp.xl, 0);
  EXPECT_EQ(r.cp.lgth, 20);  // a P2 that is given is kept
  EXPECT_EQ(r.cp.x2, 20);
}

TEST(PointMassTest, MissingSecondPointGivesUnitAxisAlongX) {
  Component in;
  in.code = 1;
  in.rho = 2;
  in.p1 = {1, 2, 3};
  Evaluated r;
  EvaluateElement(in, r.cp, nullptr);
  EXPECT_EQ(r.cp.lgth, 10);
  EXPECT_EQ(r.cp.x2, 11);
  EXPECT_EQ(r.cp.y2, 2);
  EXPECT_EQ(r.cp.z2, 3);
  EXPECT_EQ(Distance(r.cp.x1, r.cp.y1, r.cp.z1, r.cp.x2, r.cp.y2, r.cp.z2), r.cp.lgth);

  // A coordinate that is not a number is not zero: P2 stays as given.
  Evaluated n = Evaluate(1, 2, 0, 0, 0, 0, 0, 0, std::numeric_limits<double>::quiet_NaN(), 0);
  EXPECT_TRUE(std::isnan(n.cp.y2));
  EXPECT_EQ(n.cp.x2, 0);
}

TEST(ShapeFrameTest, CodeOutsideRangeAddsNothing) {
  for (int code : {0, -3, 14, 2147483647}) {
    Evaluated r = Evaluate(code, 7, 1, 2, 3, 4, 5);
    EXPECT_EQ(r.cp.weight, 0);
    EXPECT_EQ(r.cp.IxxCG, 0);
    EXPECT_EQ(r.cp.IyyCG, 0);
    EXPECT_EQ(r.cp.IzzCG, 0);
    EXPECT_EQ(r.cp.xl, 0);
    EXPECT_NE(r.trace.find("rho=" "  1.00000E+00  2.00000E+00  3.00000E+00  7.00000E+00\r\n"
                           "Computed IxxCG,IyyCG,IzzCG:  0.00000E+00  0.00000E+00  0.00000E+00\r\n"
                           "mass  0.00000E+00\r\nxl  0.00000E+00\r\n"),
              std::string::npos)
        << r.trace;
  }
}

// Moments of a solid of revolution with radius r(x) for 0 <= x <= L, by
// Simpson's rule: about the axis, and about a transverse axis through the CG.
struct Exact {
  double mass, Iaxis, Itransverse, xcg;
};

template <typename Outer, typename Inner>
Exact Revolution(double rho, double L, Outer outer, Inner inner) {
  const int n = 2000;
  double m = 0, mx = 0, mxx = 0, axis = 0, slice = 0;
  for (int i = 0; i <= n; ++i) {
    const double x = L * i / n;
    const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    const double R = outer(x), r = inner(x);
    const double area = M_PI * (R * R - r * r);
    const double polar = M_PI * (R * R * R * R - r * r * r * r) / 2;  // per unit length
    m += w * area;
    mx += w * area * x;
    mxx += w * area * x * x;
    axis += w * polar;
    slice += w * polar / 2;  // a disc's moment about its diameter is half its polar moment
  }
  const double h = L / n / 3;
  Exact e;
  e.mass = rho * m * h;
  e.xcg = mx / m;
  e.Iaxis = rho * axis * h;
  e.Itransverse = rho * (slice + mxx) * h - e.mass * e.xcg * e.xcg;
  return e;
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
    Evaluated r = Evaluate(3, rho, k.a, k.b, k.c, k.d, 0, L);
    Exact e = Revolution(
        rho, L, [&](double x) { return k.a + (k.c - k.a) * x / L; },
        [&](double x) { return k.b + (k.d - k.b) * x / L; });
    // The rounded multiples of pi (1.0472 for pi/3, 3.1416) explain about 2e-5.
    EXPECT_NEAR(r.cp.weight / e.mass, 1, 3e-5);
    EXPECT_NEAR(r.cp.xl / e.xcg, 1, 3e-5);
    EXPECT_NEAR(r.cp.IxxCG / e.Iaxis, 1, 3e-5);
    EXPECT_NEAR(r.cp.IyyCG / e.Itransverse, 1, 3e-5);
    EXPECT_TRUE(std::isfinite(r.cp.IxxCG) && std::isfinite(r.cp.IyyCG));
  }
}

TEST(TubeTest, PlainTubeMatchesExactMoments) {
  const double a = 3, b = 2, L = 20;
  Evaluated r = Evaluate(2, 0.1, a, b, 0, 0, 0, L);
  const double W = r.cp.weight;
  // The tube's pi is 3.1415265, 2e-5 below pi.
  EXPECT_NEAR(W / (0.1 * M_PI * (a * a - b * b) * L), 1, 3e-5);
  EXPECT_DOUBLE_EQ(r.cp.IxxCG, W * (a * a + b * b) / 2);
  EXPECT_DOUBLE_EQ(r.cp.IyyCG, W * L * L / 12 + W * (a * a + b * b) / 4);
}

}  // namespace
}  // namespace rigidsum
