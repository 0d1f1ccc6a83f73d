// Shapes 8 to 10: the sphere, the hemisphere and the box. Expected bits and
// trace records come from tests/oracles/sphere_hemisphere_box.py, a separate
// evaluation of each formula in the same order of operations; the physics
// checks compare with the exact moments of the solids within what the
// rounded constants explain.
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "test_bits.h"
#include "test_shapes.h"

#include "assembly/placement.h"
#include "rigidsum/report.h"
#include "shapes/element.h"

namespace rigidsum {
namespace {

constexpr double PI = std::numbers::pi;

const char* const ORACLE = "tests/oracles/sphere_hemisphere_box.py";

// ---- Code 8, sphere ------------------------------------------------------

// Along(8, rho, a, b, 0, 0, 0, 7): a the outer radius, b the inner. The
// frame's lgth, 7, is not the radius: the shape must use the radius instead.
const ShapeRow SPHERE_ROWS[] = {
    {"solid sphere", Along(8, 0.1, 5, 0, 0, 0, 0, 7),
     {0x1.a2e10b6000000p+5, 0x1.05cca75d7329cp+9, 0x1.05cca75d7329cp+9, 0x1.05cca75d7329cp+9, 0},
     ORACLE,
     // A solid sphere still shows its zero cavity.
     "vol1,vol2,acvol  5.23599E+02  0.00000E+00  5.23599E+02\r\n"
     "xm1,xm2,xi1,xi2  5.23599E+01  0.00000E+00  5.23599E+02  0.00000E+00\r\n"},
    // rho above 0.4 is still a density: the weight rule does not apply.
    {"hollow sphere", Along(8, 0.5, 3, 2, 0, 0, 0, 7),
     {0x1.3e591d2000000p+5, 0x1.6188b0db955f5p+7, 0x1.6188b0db955f5p+7, 0x1.6188b0db955f5p+7, 0},
     ORACLE,
     "vol1,vol2,acvol  1.13097E+02  3.35103E+01  7.95870E+01\r\n"
     "xm1,xm2,xi1,xi2  5.65487E+01  1.67552E+01  2.03575E+02  2.68083E+01\r\n"},
    {"negative inner radius makes it solid", Along(8, 0.1, 2, -1, 0, 0, 0, 7),
     {0x1.aceea33333334p+1, 0x1.57254fb1f249ap+2, 0x1.57254fb1f249ap+2, 0x1.57254fb1f249ap+2, 0},
     ORACLE,
     "vol1,vol2,acvol  3.35103E+01  0.00000E+00  3.35103E+01\r\n"
     "xm1,xm2,xi1,xi2  3.35103E+00  0.00000E+00  5.36165E+00  0.00000E+00\r\n"},
    // a == b: rho is the shell's weight, the moments 4 * (10 * 0.6667).
    {"thin shell", Along(8, 10, 2, 2, 0, 0, 0, 7),
     {0x1.4p+3, 0x1.aab0210000000p+4, 0x1.aab0210000000p+4, 0x1.aab0210000000p+4, 0}, ORACLE, ""},
    // b is clamped before the test: a thin shell of radius 0.
    {"point-sized shell", Along(8, 3, 0, -1, 0, 0, 0, 7), {0x1.8p+1, 0, 0, 0, 0}, ORACLE, ""},
};

TEST(SphereTest, MatchesIndependentEvaluation) {
  for (const ShapeRow& row : SPHERE_ROWS) {
    const Evaluated r = ExpectShape(row);
    EXPECT_GE(r.el.b, 0) << row.what;
  }
}

TEST(SphereTest, RadiusReplacesLgthAndP2) {
  // Whatever P2 the input gave, it becomes P1 + (a, 0, 0) and lgth becomes a.
  for (double b : {0.0, 5.0}) {
    SCOPED_TRACE(b);
    const Evaluated r = Evaluate(Through(8, 0.1, 5, b, 0, 0, 0, {1, 2, 3}, {1, 2, 3}));
    EXPECT_EQ(r.el.lgth, 5);
    EXPECT_EQ(r.el.x2, 6);
    EXPECT_EQ(r.el.y2, 2);
    EXPECT_EQ(r.el.z2, 3);
    EXPECT_EQ(r.el.x1, 1);
  }
}

TEST(SphereTest, AgreesWithExactSphere) {
  struct Solid { double rho, a, b; };
  for (const Solid s : {Solid{0.1, 5, 0}, Solid{0.28, 3, 2.5}, Solid{0.05, 12, 1}}) {
    Evaluated r = Evaluate(Along(8, s.rho, s.a, s.b, 0, 0, 0, s.a));
    const double volume = (4 * PI / 3) * (std::pow(s.a, 3) - std::pow(s.b, 3));
    const double moment = (8 * PI / 15) * s.rho * (std::pow(s.a, 5) - std::pow(s.b, 5));
    // 4.188791 differs from 4 pi/3 by 1.4e-7 relative, 0.4 by 1.5e-8.
    EXPECT_NEAR(r.el.weight, s.rho * volume, 2e-7 * s.rho * volume);
    EXPECT_NEAR(r.el.IxxCG, moment, 2e-7 * moment);
  }
  // Thin shell: 2/3 W a^2, with 0.6667 for 2/3 (5e-5 relative).
  Evaluated shell = Evaluate(Along(8, 10, 2, 2, 0, 0, 0, 2));
  EXPECT_NEAR(shell.el.IxxCG, (2.0 / 3) * 10 * 4, 6e-5 * (2.0 / 3) * 10 * 4);
}

// ---- Code 9, hemisphere --------------------------------------------------

// Along(9, rho, a, 0, 0, 0, 0, lgth): lgth the outer radius, a the inner.
const ShapeRow HEMISPHERE_ROWS[] = {
    // lgth == a: rho is the weight; 9 * (2 * 0.666) and 9 * (2 * 0.4166).
    {"thin shell", Along(9, 2, 3, 0, 0, 0, 0, 3),
     {0x1.0p+1, 0x1.7f9db28000000p+3, 0x1.dfec560000000p+2, 0x1.dfec560000000p+2, 0x1.8p+0}, ORACLE,
     ""},
    // For a solid one the transverse moment is 0.26 W lgth^2 exactly as
    // without the transfer of the two centres (d1 is 0).
    {"solid", Along(9, 0.1, 0, 0, 0, 0, 0, 4),
     {0x1.acee59999999ap+3, 0x1.572514d0aa8cdp+6, 0x1.be16998d3a667p+5, 0x1.be16998d3a667p+5,
      0x1.8p+0},
     ORACLE, ""},
    // a < 0 fails the equality test, then is clamped: the same solid.
    {"negative inner radius", Along(9, 0.1, -1, 0, 0, 0, 0, 4),
     {0x1.acee59999999ap+3, 0x1.572514d0aa8cdp+6, 0x1.be16998d3a667p+5, 0x1.be16998d3a667p+5,
      0x1.8p+0},
     ORACLE, ""},
    {"hollow", Along(9, 0.2, 4, 0, 0, 0, 0, 5),
     {0x1.98d32d6666667p+4, 0x1.60066a7a90f6cp+8, 0x1.ba2ea0b85811ap+7, 0x1.ba2ea0b85811ap+7,
      0x1.225c53ef368ebp+1},
     ORACLE, ""},
    // rho above 0.4 is still a density.
    {"hollow, rho 0.5", Along(9, 0.5, 1, 0, 0, 0, 0, 2),
     {0x1.d524b20000000p+2, 0x1.9f86e734ae868p+3, 0x1.08b4f9fd14a52p+3, 0x1.08b4f9fd14a52p+3,
      0x1.9b6db6db6db6ep-1},
     ORACLE, ""},
};

TEST(HemisphereTest, MatchesIndependentEvaluation) {
  for (const ShapeRow& row : HEMISPHERE_ROWS) {
    const Evaluated r = ExpectShape(row);
    SCOPED_TRACE(row.what);
    EXPECT_GE(r.el.a, 0);
    EXPECT_EQ(r.el.lgth, row.in.p2.x);
  }
}

TEST(HemisphereTest, AgreesWithExactHemisphere) {
  // Solid or hollow hemisphere of outer radius R and inner radius r: the
  // axial moment is 4 pi/15 rho (R^5 - r^5), as is the moment about a
  // diameter of the flat face; the CG lies at 3/8 (R^4 - r^4)/(R^3 - r^3).
  struct Solid { double rho, r, R; };
  for (const Solid s : {Solid{0.1, 0, 4}, Solid{0.2, 4, 5}, Solid{0.5, 1, 2}, Solid{0.1, 9.5, 10}}) {
    SCOPED_TRACE(s.r);
    Evaluated r = Evaluate(Along(9, s.rho, s.r, 0, 0, 0, 0, s.R));
    const double mass = s.rho * (2 * PI / 3) * (std::pow(s.R, 3) - std::pow(s.r, 3));
    const double diametral = (4 * PI / 15) * s.rho * (std::pow(s.R, 5) - std::pow(s.r, 5));
    const double cg = 0.375 * (std::pow(s.R, 4) - std::pow(s.r, 4)) /
                      (std::pow(s.R, 3) - std::pow(s.r, 3));
    const double transverse = diametral - mass * (cg * cg);
    // 2.09439 is 2.5e-6 relative below 2 pi/3; 0.26 stands for 83/320 and
    // adds 0.000625 (R^2 outer - r^2 inner), the outer and inner solids'
    // weights.
    const double volume_error = 2.6e-6;
    EXPECT_NEAR(r.el.weight, mass, volume_error * mass);
    EXPECT_NEAR(r.el.xl, cg, 1e-13 * cg);
    EXPECT_NEAR(r.el.IxxCG, diametral, volume_error * diametral);
    const double outer = s.rho * (2 * PI / 3) * std::pow(s.R, 3);
    const double inner = s.rho * (2 * PI / 3) * std::pow(s.r, 3);
    const double rounding = 0.00063 * ((s.R * s.R) * outer - (s.r * s.r) * inner);
    EXPECT_NEAR(r.el.IyyCG, transverse, volume_error * transverse + rounding);
  }
  // Thin shell: 2/3 W R^2 about the axis and 5/12 W R^2 across, the CG at R/2.
  Evaluated shell = Evaluate(Along(9, 2, 3, 0, 0, 0, 0, 3));
  EXPECT_NEAR(shell.el.IxxCG, (2.0 / 3) * 2 * 9, 1.1e-3 * (2.0 / 3) * 2 * 9);
  EXPECT_NEAR(shell.el.IyyCG, (5.0 / 12) * 2 * 9, 1.7e-4 * (5.0 / 12) * 2 * 9);
}

// ---- Code 10, box --------------------------------------------------------

// Along(10, rho, a, b, c, d, e, lgth): the box lgth x b x a (x, y, z), the
// cavity c x e x d; rho_after is the density the shape leaves in rho.
struct BoxRow {
  ShapeRow row;
  double rho_after;
};

const BoxRow BOX_ROWS[] = {
    {{"thin-walled", Along(10, 5, 2, 3, 0, 2, 0, 10),
      {0x1.4p+2, 0x1.3c3095aedb6dcp+3, 0x1.b0612b5db6db7p+5, 0x1.c83063f4db6dcp+5, 5}, ORACLE, ""},
     0x1.4p+2},
    // a == d == 0 selects the thin-walled box, whose weight is rho.
    {{"thin-walled, a = d = 0", Along(10, 0.2, 0, 3, 0, 0, 0, 10),
      {0x1.999999999999ap-3, 0x1.3332e2ccccccdp-3, 0x1.aaaa3b0000001p+0, 0x1.d11097599999ap+0, 5},
      ORACLE, ""},
     0x1.999999999999ap-3},
    {{"solid", Along(10, 0.1, 2, 3, 0, 0, 0, 10),
      {0x1.8p+2, 0x1.9fff932000000p+2, 0x1.9fff932000000p+5, 0x1.b3ff8de400000p+5, 5}, ORACLE, ""},
     0x1.999999999999ap-4},
    // d < 0 is clamped: no cavity, whatever c and e say.
    {{"negative cavity side", Along(10, 0.1, 2, 3, 7, -1, 1, 10),
      {0x1.8p+2, 0x1.9fff932000000p+2, 0x1.9fff932000000p+5, 0x1.b3ff8de400000p+5, 5}, ORACLE, ""},
     0x1.999999999999ap-4},
    {{"hollow, rho 0.4 is a density", Along(10, 0.4, 4, 6, 8, 3, 5, 10),
      {0x1.8p+5, 0x1.17ffb6b800000p+8, 0x1.3dffacc600000p+9, 0x1.6dffa03600000p+9, 5}, ORACLE, ""},
     0x1.999999999999ap-2},
    {{"hollow, rho 0.5 is the weight", Along(10, 0.5, 4, 6, 8, 3, 5, 10),
      {0x1.0p-1, 0x1.7554f3a000000p+1, 0x1.a7ff910800000p+2, 0x1.e7ff804800000p+2, 5}, ORACLE, ""},
     0x1.1111111111111p-8},
};

TEST(BoxTest, MatchesIndependentEvaluation) {
  for (const BoxRow& k : BOX_ROWS) {
    const Evaluated r = ExpectShape(k.row);
    SCOPED_TRACE(k.row.what);
    ExpectBits("rho", r.el.rho, k.rho_after);
    EXPECT_GE(r.el.d, 0);
  }
}

// Moment about the x axis of a closed thin-walled box of weight w and sides
// sx, sy, sz, from its six faces: two across x, two across y, two across z.
double ThinBoxMoment(double w, double sx, double sy, double sz) {
  const double per_area = w / (2 * (sx * sy + sy * sz + sz * sx));
  return 2 * per_area *
         (sy * sz * (sy * sy + sz * sz) / 12 + sx * sz * (sz * sz / 12 + sy * sy / 4) +
          sx * sy * (sy * sy / 12 + sz * sz / 4));
}

TEST(BoxTest, AgreesWithExactBox) {
  // 0.083333 is 4e-6 relative below 1/12.
  const double k_error = 4.1e-6;
  // Solid box less its cavity, sides (x, y, z) = (10, 6, 4) and (8, 5, 3).
  Evaluated r = Evaluate(Along(10, 0.4, 4, 6, 8, 3, 5, 10));
  const double outer = 0.4 * 240, inner = 0.4 * 120;
  const double want[3] = {(outer * (36 + 16) - inner * (25 + 9)) / 12,
                          (outer * (100 + 16) - inner * (64 + 9)) / 12,
                          (outer * (100 + 36) - inner * (64 + 25)) / 12};
  const double got[3] = {r.el.IxxCG, r.el.IyyCG, r.el.IzzCG};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], k_error * outer * 136 / 12);
  EXPECT_EQ(r.el.weight, 0.4 * 120);

  // Thin-walled box 10 x 3 x 2 of weight 5.
  Evaluated t = Evaluate(Along(10, 5, 2, 3, 0, 2, 0, 10));
  const double thin[3] = {ThinBoxMoment(5, 10, 3, 2), ThinBoxMoment(5, 3, 2, 10),
                          ThinBoxMoment(5, 2, 10, 3)};
  EXPECT_NEAR(t.el.IxxCG, thin[0], k_error * thin[0]);
  EXPECT_NEAR(t.el.IyyCG, thin[1], k_error * thin[1]);
  EXPECT_NEAR(t.el.IzzCG, thin[2], k_error * thin[2]);
}

// ---- Placement of a sphere -----------------------------------------------

TEST(SpherePlacementTest, ReplacedP2AndLgthReachThePlacement) {
  // P2 given straight above P1 at distance 10: the frame's lgth is 10 and a
  // vertical axis, but the sphere's axis is x with lgth = a = 5.
  Component in;
  in.code = 8, in.rho = 0.1, in.a = 5;
  in.p1 = {1, 2, 3};
  in.p2 = {1, 2, 13};
  Element el;
  ComponentResult cp;
  TraceText dbg;
  EvaluateElement(in, el, &dbg);
  PlaceComponent(1, el, cp, &dbg);
  const std::string& trace = dbg.text;

  EXPECT_NE(trace.find("xl  0.00000E+00\r\n"
                       "lgth  5.00000E+00\r\n"
                       "lx,ly,lz  1.00000E+00  0.00000E+00  0.00000E+00\r\n"
                       "mx,my,mz  0.00000E+00  1.00000E+00  0.00000E+00\r\n"
                       "nx,ny,nz  0.00000E+00  0.00000E+00  1.00000E+00\r\n"),
            std::string::npos)
      << trace;
  EXPECT_EQ(cp.p3.x, 1);  // the default third point, built from the new P2
  EXPECT_EQ(cp.p3.y, 7);
  EXPECT_EQ(cp.cg.x, 1);
  EXPECT_EQ(cp.cg.y, 2);
  EXPECT_EQ(cp.cg.z, 3);
  EXPECT_BITS(cp.inertia.xx, 0x1.05cca75d7329cp+9 / SLUG_FT2_FACTOR);
  EXPECT_BITS(cp.inertia.zz, 0x1.05cca75d7329cp+9 / SLUG_FT2_FACTOR);
  EXPECT_EQ(cp.inertia.xy, 0);
  EXPECT_EQ(cp.inertia.xz, 0);
}

}  // namespace
}  // namespace rigidsum
