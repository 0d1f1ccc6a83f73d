// Shapes 12 and 13, the panel pair and the curved shell panel. Expected bits
// come from tests/oracles/panel_pair_curved.py, a separate evaluation of each
// formula in the same order of operations (0.4 taken at single precision);
// the physics checks compare with the exact moments of the two panels and of
// the thin arc.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "test_bits.h"
#include "test_shapes.h"

namespace rigidsum {
namespace {

const char* const ORACLE = "tests/oracles/panel_pair_curved.py";

// A panel pair from P1 at the origin to P2: thickness a, root chord b, tip
// chord e, offset c, and d from the middle to each root.
struct Pair {
  double rho, a, b, c, d, e;
  double x2, y2, z2;
};

Component PairOf(const Pair& p) {
  return Through(12, p.rho, p.a, p.b, p.c, p.d, p.e, {0, 0, 0}, {p.x2, p.y2, p.z2});
}

// The pair writes no records of its own; lgth is the distance P1-P2 again at
// the end.
struct PairRow {
  ShapeRow row;
  double lgth;
};

const PairRow PAIR_ROWS[] = {
    {{"panel pair", PairOf({0.1, 0.5, 10, 3, 2, 4, 44, 0, 0}),
      {0x1.c000000000000p+3, 0x1.37430c30c30c7p+6, 0x1.f4bd555555555p+10, 0x1.0406186186186p+11, 22},
      ORACLE, ""},
     44},
    {{"tip wider", PairOf({0.1, 0.3, 4, -1, 3, 8, 10, 20, 20}),
      {0x1.147ae147ae147p+2, 0x1.d8ee1d37d7960p+3, 0x1.c5a1e4f765fd9p+8, 0x1.d458bf258bf26p+8, 15},
      ORACLE, ""},
     30},
    {{"no offset", PairOf({0.1, 0.5, 10, 0, 2, 4, 44, 0, 0}),
      {0x1.c000000000000p+3, 0x1.0fd5555555558p+6, 0x1.f4bd555555555p+10, 0x1.02caaaaaaaaaap+11, 22},
      ORACLE, ""},
     44},
    {{"rho 0.5 is the weight", PairOf({0.5, 0.5, 10, 3, 2, 4, 44, 0, 0}),
      {0x1.0000000000000p-1, 0x1.63ba5713280ddp+1, 0x1.1e230c30c30c3p+6, 0x1.292b899406f75p+6, 22},
      ORACLE, ""},
     44},
    {{"no gap", PairOf({0.1, 0.2, 6, 1.5, 0, 2, 30, 0, 0}),
      {0x1.3333333333334p+1, 0x1.1ae978d4fdf3ep+2, 0x1.0e04189374bc7p+7, 0x1.16d3333333334p+7, 15},
      ORACLE, ""},
     30},
    {{"equal chords", PairOf({0.1, 0.25, 6, 2, 1, 6, 0, 32, 0}),
      {0x1.2000000000000p+2, 0x1.e0c0000000000p+3, 0x1.9986000000000p+8, 0x1.a880000000000p+8, 16},
      ORACLE, ""},
     32},
    {{"nearly equal chords, tip wider", PairOf({0.1, 0.25, 6, 2, 1, 6.05, 32, 0, 0}),
      {0x1.2133333333333p+2, 0x1.e662067274aa4p+3, 0x1.9c06d3333332fp+8, 0x1.ab2dd699fa0b7p+8, 16},
      ORACLE, ""},
     32},
    // 6.0607 is 1.0016 % above 6: the apex formulas, whose xl has lost digits.
    {{"chords just beyond the switch, tip wider", PairOf({0.1, 0.25, 6, 2, 1, 6.0607, 32, 0, 0}),
      {0x1.2174f0d844d02p+2, 0x1.e7989acdcc2dep+3, 0x1.9c8ff628240b8p+8, 0x1.abc0ab74896a1p+8,
       0x1.fffffffffffc3p+3},
      ORACLE, ""},
     32},
};

TEST(PanelPairTest, MatchesIndependentEvaluation) {
  for (const PairRow& k : PAIR_ROWS) {
    const Evaluated r = ExpectShape(k.row);
    SCOPED_TRACE(k.row.what);
    ExpectBits("lgth", r.el.lgth, k.lgth);
    EXPECT_TRUE(r.el.result_records);
    EXPECT_FALSE(r.el.third_point_settled);
  }
}

// Along(13, rho, a, b, c, 0, 0, L): radius a, wall b, half-angle c.
const ShapeRow CURVED_ROWS[] = {
    {"wide arc", Along(13, 0.1, 20, 0.1, 0.5, 0, 0, 40),
     {0x1.0000000000000p+3, 0x1.01ef4c456d1d0p+8, 0x1.4a1409aeb9891p+10, 0x1.0bbd1eb7f7139p+10, 20},
     ORACLE, ""},
    {"deep arc", Along(13, 0.1, 10, 0.05, 1.2, 0, 0, 12),
     {0x1.70a3d70a3d70ap+0, 0x1.c90ae22eedc51p+5, 0x1.14107db84d333p+6, 0x1.6ac9900c02e6ap+4, 6},
     ORACLE, ""},
    {"deep arc, rho 3 is the weight", Along(13, 3, 10, 0.05, 1.2, 0, 0, 12),
     {0x1.8000000000000p+1, 0x1.dc1600f0e257dp+6, 0x1.1f912d9ffb154p+7, 0x1.79e74b61d85aep+5, 6},
     ORACLE, ""},
    {"half cylinder", Along(13, 0.05, 6, 0.04, M_PI / 2, 0, 0, 24),
     {0x1.cf3f26d5cdffcp-1, 0x1.35eff6dbf12a0p+4, 0x1.ddb9200c7c6fcp+5, 0x1.741d95a23124ep+5, 12},
     ORACLE, ""},
};

TEST(CurvedShellPanelTest, MatchesIndependentEvaluation) {
  for (const ShapeRow& row : CURVED_ROWS) {
    const Evaluated r = ExpectShape(row);
    ExpectBits("lgth", r.el.lgth, row.in.p2.x);
  }
}

// The worked examples, to the digits they are given with.
TEST(PanelPairCurvedTest, WorkedExamples) {
  Evaluated pair = Evaluate(Along(12, 0.1, 0.5, 10, 3, 2, 4, 44));
  EXPECT_EQ(pair.el.weight, 14);
  EXPECT_EQ(pair.el.xl, 22);
  EXPECT_EQ(pair.el.lgth, 44);
  EXPECT_NEAR(pair.el.IyyCG, 2002.96, 5e-3);
  EXPECT_NEAR(pair.el.IxxCG, 77.815, 5e-4);
  EXPECT_NEAR(pair.el.IzzCG, 2080.19, 5e-3);

  Evaluated wide = Evaluate(Along(12, 0.1, 0.3, 4, -1, 3, 8, 30));
  EXPECT_NEAR(wide.el.weight, 4.32, 1e-14);
  EXPECT_EQ(wide.el.xl, 15);
  EXPECT_NEAR(wide.el.IxxCG, 14.779, 5e-4);
  EXPECT_NEAR(wide.el.IyyCG, 453.63, 5e-3);
  EXPECT_NEAR(wide.el.IzzCG, 468.35, 5e-3);

  Evaluated arc = Evaluate(Along(13, 0.1, 20, 0.1, 0.5, 0, 0, 40));
  EXPECT_NEAR(arc.el.weight, 8, 1e-14);
  EXPECT_EQ(arc.el.xl, 20);
  EXPECT_NEAR(arc.el.IxxCG, 257.93, 5e-3);
  EXPECT_NEAR(arc.el.IyyCG, 1320.31, 5e-3);
  EXPECT_NEAR(arc.el.IzzCG, 1070.95, 5e-3);

  Evaluated deep = Evaluate(Along(13, 0.1, 10, 0.05, 1.2, 0, 0, 12));
  EXPECT_NEAR(deep.el.weight, 1.44, 1e-14);
  EXPECT_NEAR(deep.el.IxxCG, 57.130, 5e-4);
  EXPECT_NEAR(deep.el.IyyCG, 69.016, 5e-4);
  EXPECT_NEAR(deep.el.IzzCG, 22.674, 5e-4);

  // rho 3 is the weight: the same panel, every moment scaled to 3 lb.
  Evaluated heavy = Evaluate(Along(13, 3, 10, 0.05, 1.2, 0, 0, 12));
  EXPECT_EQ(heavy.el.weight, 3);
  EXPECT_NEAR(heavy.el.IxxCG, deep.el.IxxCG * (3 / deep.el.weight), 1e-12);
  EXPECT_NEAR(heavy.el.IyyCG, deep.el.IyyCG * (3 / deep.el.weight), 1e-12);
  EXPECT_NEAR(heavy.el.IzzCG, deep.el.IzzCG * (3 / deep.el.weight), 1e-12);
}

// Moments of the two mirrored panels about their common centre of gravity,
// in the element's axes. Each panel runs from its root at d from the middle
// to its tip at d + s, its chord going from b to e and its chord midpoint
// moving sideways by c. Simpson's rule is exact: every integrand is a cubic.
struct Moments {
  double Ixx, Iyy, Izz;
};

Moments ExactPair(const Pair& p, double W) {
  const double s = (std::hypot(p.x2, p.y2, p.z2) - 2 * p.d) / 2;
  const int n = 64;
  double m = 0, mx = 0, my = 0, mxx = 0, myy = 0;
  for (int i = 0; i <= n; ++i) {
    const double t = s * i / n;
    const double f = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    const double chord = p.b + (p.e - p.b) * t / s;
    const double mid = p.c * t / s;
    const double x = p.d + t;  // the mirrored panel at -x adds the same terms
    m += f * chord;
    mx += f * chord * x;
    my += f * chord * mid;
    mxx += f * chord * x * x;
    myy += f * chord * (mid * mid + chord * chord / 12);
  }
  const double yc = my / m;
  const double Jxx = W * (mxx / m);  // the common CG is in the middle
  const double Jyy = W * (myy / m - yc * yc);
  const double Jzz = W * p.a * p.a / 12;
  return {Jyy + Jzz, Jxx + Jzz, Jxx + Jyy};
}

TEST(PanelPairTest, ExactMomentsOfThePanels) {
  const Pair cases[] = {
      {0.1, 0.5, 10, 3, 2, 4, 44, 0, 0},      // the worked example
      {0.1, 0.3, 4, -1, 3, 8, 30, 0, 0},      // tip wider
      {0.1, 0.3, 4, 6, 3, 8, 30, 0, 0},       // tip wider, swept outwards
      {0.1, 0.5, 10, 0, 2, 4, 44, 0, 0},      // no offset
      {0.1, 0.2, 6, 1.5, 0, 2, 30, 0, 0},     // no gap
      {0.1, 0.25, 6, 2, 1, 6, 0, 32, 0},      // equal chords
      {0.1, 0.25, 6, 2, 1, 6 * (1 + 1e-7), 32, 0, 0},  // chords a hair apart
      {0.1, 0.25, 6, 2, 1, 6.0599, 32, 0, 0},  // inside the switch
      {0.1, 0.25, 6, 2, 1, 6.0607, 32, 0, 0},  // just beyond the switch
  };
  for (const Pair& p : cases) {
    SCOPED_TRACE(testing::Message() << "b " << p.b << " c " << p.c << " e " << p.e);
    Evaluated r = Evaluate(PairOf(p));
    const double s = (r.el.lgth - 2 * p.d) / 2;
    EXPECT_NEAR(r.el.weight, p.rho * p.a * (p.b + p.e) * s, 1e-13);
    const Moments exact = ExactPair(p, r.el.weight);
    EXPECT_NEAR(r.el.IxxCG, exact.Ixx, 1e-9 * exact.Izz);
    EXPECT_NEAR(r.el.IyyCG, exact.Iyy, 1e-9 * exact.Izz);
    EXPECT_NEAR(r.el.IzzCG, exact.Izz, 1e-9 * exact.Izz);
    // A wider tip recovers the span from the apex distance, (1 - e/b) htip,
    // which loses a few digits as the chords approach the switch.
    EXPECT_NEAR(r.el.xl, r.el.lgth / 2, 1e-12 * r.el.lgth);
  }
}

// A thin arc of radius a and half-angle c, uniform along its length L, by
// Simpson's rule over the angle: about its centroid, x along the length, y
// from the centre of curvature to the middle of the arc, z along the chord.
Moments ExactArc(double a, double c, double L, double M) {
  const int n = 2000;
  double y = 0, yy = 0, zz = 0, sum = 0;
  for (int i = 0; i <= n; ++i) {
    const double phi = -c + 2 * c * i / n;
    const double f = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    sum += f;
    y += f * a * std::cos(phi);
    yy += f * a * a * std::cos(phi) * std::cos(phi);
    zz += f * a * a * std::sin(phi) * std::sin(phi);
  }
  const double yc = y / sum;
  const double Jyy = M * (yy / sum - yc * yc), Jzz = M * (zz / sum), Jxx = M * L * L / 12;
  return {Jyy + Jzz, Jxx + Jzz, Jxx + Jyy};
}

TEST(CurvedShellPanelTest, ExactMomentsOfTheArc) {
  struct Case {
    double rho, a, b, c, L;
  } cases[] = {
      {0.1, 20, 0.1, 0.5, 40}, {0.1, 10, 0.05, 1.2, 12}, {0.05, 6, 0.04, M_PI / 2, 24},
      {0.1, 5, 0.1, 3.0, 10},  // nearly a whole tube
      {0.1, 8, 0.1, 0.01, 10},  // nearly flat
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "a " << k.a << " c " << k.c);
    Evaluated r = Evaluate(Along(13, k.rho, k.a, k.b, k.c, 0, 0, k.L));
    EXPECT_NEAR(r.el.weight, k.rho * (2 * k.c * k.a) * k.b * k.L, 1e-13);
    const Moments exact = ExactArc(k.a, k.c, k.L, r.el.weight);
    // The nearly flat arc loses digits in its small moment across the chord.
    const double tolerance = k.c < 0.1 ? 1e-7 : 1e-10;
    EXPECT_NEAR(r.el.IxxCG, exact.Ixx, tolerance * exact.Ixx);
    EXPECT_NEAR(r.el.IyyCG, exact.Iyy, 1e-10 * exact.Iyy);
    EXPECT_NEAR(r.el.IzzCG, exact.Izz, 1e-10 * exact.Izz);
  }
}

}  // namespace
}  // namespace rigidsum
