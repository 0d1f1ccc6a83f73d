// Shapes 4 to 6: the torus, the straight bar and the thin ring. Expected bits
// and trace records come from tests/oracles/torus_bar_ring.py, a separate
// evaluation of each formula in the same order of operations; the physics
// checks compare with the exact torus, prism and ring within what the
// rounded constants explain.
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "test_bits.h"
#include "test_shapes.h"

namespace rigidsum {
namespace {

const char* const ORACLE = "tests/oracles/torus_bar_ring.py";

// The tolerance a check against exact physics allows: the relative error of
// a rounded constant, plus a little for rounding.
void ExpectRelative(const char* what, double got, double exact, double tolerance) {
  EXPECT_LE(std::fabs(got - exact), tolerance * std::fabs(exact))
      << what << ": got " << Show(got) << ", exact " << Show(exact);
}

// ---- Code 4: torus with a hollow tube -------------------------------------

// Along(4, rho, a, 0, 0, d, 0, lgth): a the outer radius, lgth the tube's radius.
const ShapeRow TORUS_ROWS[] = {
    {"hollow tube: radius 2 with a core of 1, on a centre circle of 8",
     Along(4, 0.1, 10.0, 0, 0, 1.0, 0, 2.0),
     {0x1.7afa1216bbd5ap+5, 0x1.912eb92610d72p+11, 0x1.9ffc7ddaf42d8p+10, 0x1.9ffc7ddaf42d8p+10, 0},
     ORACLE,
     "Input values used: d  1.00000E+00\r\n"
     "vol1,vol2,acvol  6.31628E+02  1.57907E+02  4.73721E+02\r\n"
     "xm1,xm2,xi1,xi2  6.31628E+01  1.57907E+01  2.17912E+03  5.15172E+02\r\n"},
    {"d = 0: a solid tube, the core's terms are 0", Along(4, 0.1, 10.0, 0, 0, 0.0, 0, 2.0),
     {0x1.f94d6d73a51cdp+5, 0x1.087e874a886d1p+12, 0x1.1063bd0057019p+11, 0x1.1063bd0057019p+11, 0},
     ORACLE,
     "Input values used: d  0.00000E+00\r\n"
     "vol1,vol2,acvol  6.31628E+02  0.00000E+00  6.31628E+02\r\n"
     "xm1,xm2,xi1,xi2  6.31628E+01  0.00000E+00  2.17912E+03  0.00000E+00\r\n"},
    {"a negative d is taken as 0, and the trace shows the 0; a = 2 lgth",
     Along(4, 0.05, 4.0, 0, 0, -0.5, 0, 2.0),
     {0x1.f94d6d73a51cdp+2, 0x1.ba23bfc530793p+5, 0x1.1c3b8d910ce03p+5, 0x1.1c3b8d910ce03p+5, 0},
     ORACLE,
     "Input values used: d  0.00000E+00\r\n"
     "vol1,vol2,acvol  1.57907E+02  0.00000E+00  1.57907E+02\r\n"
     "xm1,xm2,xi1,xi2  7.89535E+00  0.00000E+00  3.55291E+01  0.00000E+00\r\n"},
    {"rho 5 is still a density: there is no 0.4 test", Along(4, 5.0, 7.0, 0, 0, 0.5, 0, 1.5),
     {0x1.0f6716499d2f0p+10, 0x1.10767d5fe6cc3p+15, 0x1.1b10843ec6f00p+14, 0x1.1b10843ec6f00p+14, 0},
     ORACLE,
     "Input values used: d  5.00000E-01\r\n"
     "vol1,vol2,acvol  2.44262E+02  2.71403E+01  2.17122E+02\r\n"
     "xm1,xm2,xi1,xi2  1.22131E+03  1.35701E+02  2.01898E+04  2.07369E+03\r\n"},
    {"odd dimensions", Along(4, 0.0975, 7.3, 0, 0, 0.45, 0, 1.7),
     {0x1.cf6ae8d6d6ce5p+4, 0x1.e7bcecd94620ep+9, 0x1.fe2166adf99bap+8, 0x1.fe2166adf99bap+8, 0},
     ORACLE,
     "Input values used: d  4.50000E-01\r\n"
     "vol1,vol2,acvol  3.19446E+02  2.23833E+01  2.97063E+02\r\n"
     "xm1,xm2,xi1,xi2  3.11460E+01  2.18237E+00  5.44626E+02  3.44958E+01\r\n"},
};

TEST(TorusTest, MatchesFormulasAndTrace) {
  for (const ShapeRow& row : TORUS_ROWS) ExpectShape(row);
}

// The torus volume's factor is 2*3.1415265^2, not 2*pi^2, so every result is
// low by the same 4.2139e-5; the moments are those of a solid torus minus
// the torus of its core.
TEST(TorusTest, AgreesWithExactTorus) {
  constexpr double pi = std::numbers::pi;
  const double factor_error = 19.73837700589786 / (2 * pi * pi) - 1;
  EXPECT_NEAR(factor_error, -4.2139e-5, 1e-9);
  for (const ShapeRow& row : TORUS_ROWS) {
    SCOPED_TRACE(row.what);
    const Evaluated r = Evaluate(row.in);
    const double rho = row.in.rho, lgth = row.in.p2.x;
    const double R = row.in.a - lgth, r_tube = lgth, core = std::fmax(row.in.d, 0);
    const double m1 = rho * 2 * pi * pi * R * r_tube * r_tube;
    const double m2 = rho * 2 * pi * pi * R * core * core;
    const double axial = m1 * (R * R + 0.75 * r_tube * r_tube) - m2 * (R * R + 0.75 * core * core);
    const double diametral =
        m1 * (R * R / 2 + 0.625 * r_tube * r_tube) - m2 * (R * R / 2 + 0.625 * core * core);
    const double expected_ratio = 1 + factor_error;
    ExpectRelative("weight", r.el.weight, (m1 - m2) * expected_ratio, 1e-12);
    ExpectRelative("IxxCG", r.el.IxxCG, axial * expected_ratio, 1e-12);
    ExpectRelative("IyyCG", r.el.IyyCG, diametral * expected_ratio, 1e-12);
    EXPECT_EQ(r.el.IzzCG, r.el.IyyCG);
  }
}

// a = 2 lgth puts the tube's centre circle at radius lgth: vol1 is the factor
// times lgth^3, IxxCG = 1.75 W L^2 and IyyCG = 1.125 W L^2 (exact here, as
// L = 2 keeps every scaling a power of two).
TEST(TorusTest, CentreCircleOfRadiusLgth) {
  const Evaluated r = Evaluate(TORUS_ROWS[2].in);
  const double L = 2.0, W = r.el.weight;
  ExpectBits("weight", W, 0.05 * (19.73837700589786 * 8));
  ExpectBits("IxxCG", r.el.IxxCG, 1.75 * W * (L * L));
  ExpectBits("IyyCG", r.el.IyyCG, 1.125 * W * (L * L));
  EXPECT_EQ(r.el.xl, 0);
}

// ---- Code 5: straight bar -------------------------------------------------

// Along(5, rho, a, b, c, 0, 0, lgth): a the section's area, b and c its second moments.
const ShapeRow BAR_ROWS[] = {
    {"both section moments", Along(5, 0.283, 2.0, 0.5, 1.5, 0, 0, 24.0),
     {0x1.b2b020c49ba5ep+3, 0x1.b2b020c49ba5ep+3, 0x1.479566e1db22dp+9, 0x1.4afac723645a1p+9,
      0x1.8000000000000p+3},
     ORACLE, "vol  4.80000E+01\r\n"},
    // No section moments: only the spread along the length, about y and z.
    {"no section moments", Along(5, 0.1, 3.0, 0.0, 0.0, 0, 0, 10.0),
     {0x1.8000000000000p+1, 0, 0x1.8fd70ad800000p+4, 0x1.8fd70ad800000p+4, 0x1.4000000000000p+2},
     ORACLE, "vol  3.00000E+01\r\n"},
    {"rho 2 is still a density: there is no 0.4 test", Along(5, 2.0, 0.75, 0.1, 0.2, 0, 0, 5.0),
     {0x1.e000000000000p+2, 0x1.8000000000001p+1, 0x1.09e666c700000p+4, 0x1.19e666c700000p+4,
      0x1.4000000000000p+1},
     ORACLE, "vol  3.75000E+00\r\n"},
    {"odd dimensions", Along(5, 0.0975, 1.35, 0.21, 0.37, 0, 0, 17.3),
     {0x1.23786c226809ep+1, 0x1.f4e5b4245f5aep-1, 0x1.c8ff2660b1c33p+5, 0x1.cb27dd392084ap+5,
      0x1.14ccccccccccdp+3},
     ORACLE, "vol  2.33550E+01\r\n"},
};

TEST(StraightBarTest, MatchesFormulasAndTrace) {
  for (const ShapeRow& row : BAR_ROWS) ExpectShape(row);
}

// The prism's exact moments: m L^2/12 plus rho L times the section's second
// moment. 0.0833 stands for 1/12, so the spread term is low by 4.0e-4 and
// nothing else is off.
TEST(StraightBarTest, AgreesWithExactPrism) {
  const double twelfth_error = double(0.0833f) * 12 - 1;
  EXPECT_NEAR(twelfth_error, -3.9998e-4, 1e-8);
  for (const ShapeRow& row : BAR_ROWS) {
    SCOPED_TRACE(row.what);
    const Evaluated r = Evaluate(row.in);
    const double rho = row.in.rho, L = row.in.p2.x, m = rho * row.in.a * L;
    const double spread = m * L * L / 12 * (1 + twelfth_error);
    ExpectRelative("weight", r.el.weight, m, 1e-15);
    ExpectRelative("xl", r.el.xl, L / 2, 0);
    ExpectRelative("IxxCG", r.el.IxxCG, rho * L * (row.in.b + row.in.c), 1e-15);
    ExpectRelative("IyyCG", r.el.IyyCG, spread + rho * L * row.in.b, 1e-12);
    ExpectRelative("IzzCG", r.el.IzzCG, spread + rho * L * row.in.c, 1e-12);
  }
}

// ---- Code 6: thin ring ----------------------------------------------------

// Along(6, rho, a, b, c, 0, 0, 123): P2 sets only the axis, lgth does not enter.
const ShapeRow RING_ROWS[] = {
    {"radius 10 + 2/(10*4)", Along(6, 3.0, 10.0, 2.0, 4.0, 0, 0, 123),
     {3.0, 0x1.2f01eb851eb86p+8, 0x1.2f01eb851eb86p+7, 0x1.2f01eb851eb86p+7, 0}, ORACLE,
     "rscg  1.00500E+01\r\n"},
    // A small rho is still the weight; with b = 0 the radius is a.
    {"small rho, b = 0", Along(6, 0.01, 0.3, 0.0, 0.7, 0, 0, 123),
     {0.01, 0x1.d7dbf487fcb92p-11, 0x1.d7dbf487fcb92p-12, 0x1.d7dbf487fcb92p-12, 0}, ORACLE,
     "rscg  3.00000E-01\r\n"},
    {"large radius, b = 0", Along(6, 0.01, 7.0, 0.0, 3.0, 0, 0, 123),
     {0.01, 0x1.f5c28f5c28f5cp-2, 0x1.f5c28f5c28f5cp-3, 0x1.f5c28f5c28f5cp-3, 0}, ORACLE,
     "rscg  7.00000E+00\r\n"},
    {"odd dimensions", Along(6, 2.7, 11.3, 0.6, 3.1, 0, 0, 123),
     {2.7, 0x1.59cf1791f23edp+8, 0x1.59cf1791f23edp+7, 0x1.59cf1791f23edp+7, 0}, ORACLE,
     "rscg  1.13171E+01\r\n"},
};

TEST(ThinRingTest, MatchesFormulasAndTrace) {
  for (const ShapeRow& row : RING_ROWS) {
    const Evaluated r = ExpectShape(row);
    // A thin ring of radius r: W r^2 about its axis, half that about a diameter.
    SCOPED_TRACE(row.what);
    const double radius = row.in.a + row.in.b / (row.in.a * row.in.c);
    ExpectRelative("IxxCG", r.el.IxxCG, row.in.rho * radius * radius, 1e-15);
    ExpectRelative("IyyCG", r.el.IyyCG, row.in.rho * radius * radius / 2, 1e-15);
  }
}

// a = 0 divides by zero: the radius is not a number and flows on, no crash.
TEST(ThinRingTest, ZeroFirstNumberGivesNonFiniteRadius) {
  const Evaluated r = Evaluate(Along(6, 1, 0, 1, 1, 0, 0, 1));
  EXPECT_EQ(r.el.weight, 1);
  EXPECT_FALSE(std::isfinite(r.el.IxxCG));
  EXPECT_FALSE(std::isfinite(r.el.IyyCG));
}

}  // namespace
}  // namespace rigidsum
