// Shape 11, the trapezoidal plate. Expected bits come from
// tests/oracles/trapezoidal_plate.py, a separate evaluation of each formula
// in the same order of operations (0.4, 0.001, 0.7854 and 3.1416 taken at
// single precision); the physics checks compare the placed plate with its
// exact inertia tensor in the structure's axes.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "test_bits.h"
#include "test_shapes.h"

#include "assembly/placement.h"
#include "shapes/element.h"

namespace rigidsum {
namespace {

const char* const ORACLE = "tests/oracles/trapezoidal_plate.py";

// The sweep threshold 0.001 itself, at single precision: it counts as swept.
constexpr double NEGLIGIBLE_C = 0x1.0624dep-10;
static_assert(NEGLIGIBLE_C == 0.0010000000474974513);

constexpr Vec3 O = {0, 0, 0};

// A row, and what the shape leaves in lgth and the three points.
struct PlateRow {
  ShapeRow row;
  double lgth;
  Vec3 P1, P2, P3;
};

// Through(11, rho, a, b, c, 0, e, P1, P2, P3): thickness a, root chord b, tip
// chord e, the midline offset c. The plate writes no records of its own; a
// swept one moves P1 and P2, and lgth and xl become their distance.
const PlateRow PLATE_ROWS[] = {
    {{"unswept",
      Through(11, 0.1, 0.5, 10, 0, 0, 4, O, {20, 0, 0}, O),
      {0x1.c000000000000p+2, 0x1.0fd5555555557p+5, 0x1.b6630c30c30e0p+7, 0x1.f9c30c30c30e8p+7,
       0x1.1249249249249p+3},
      ORACLE, ""},
     20, O, {20, 0, 0}, O},
    {{"c 0.001 counts as unswept",
      Through(11, 0.1, 0.5, 10, 0.001, 0, 4, O, {20, 0, 0}, {0, 5, 0}),
      {0x1.c000000000000p+2, 0x1.0fd5559ed5618p+5, 0x1.b6630c30c30e0p+7, 0x1.f9c30c43230e8p+7,
       0x1.1249249249249p+3},
      ORACLE, ""},
     20, O, {20, 0, 0}, {0, 5, 0}},
    {{"c at the limit counts as swept",
      Through(11, 0.1, 0.5, 10, NEGLIGIBLE_C, 0, 4, O, {20, 0, 0}, {0, 5, 0}),
      {0x1.c000000000000p+2, 0x1.0fd55547e82e8p+5, 0x1.b6630c467e5adp+7, 0x1.f9c30c4323127p+7,
       0x1.1249249a54d47p+3},
      ORACLE, ""},
     0x1.1249249a54d47p+3, {0, -0x1.09bd7bc8bb079p-11, 0}, {0x1.1249249249249p+3, 0, 0}, {0, 5, 0}},
    {{"swept",
      Through(11, 0.1, 0.5, 10, 3, 0, 4, O, {20, 0, 0}, {0, 5, 0}),
      {0x1.c000000000000p+2, 0x1.08d9809b5d4dcp+5, 0x1.c1fd6f161c7dcp+7, 0x1.01cf3cf3cf3ffp+8,
       0x1.16874d5291c22p+3},
      ORACLE, ""},
     0x1.16874d5291c22p+3, {0, -0x1.837112c8e20b4p+0, 0}, {0x1.1249249249249p+3, 0, 0}, {0, 5, 0}},
    {{"swept the other way: P1 moves towards P3",
      Through(11, 0.1, 0.5, 10, -3, 0, 4, O, {20, 0, 0}, {0, 5, 0}),
      {0x1.c000000000000p+2, 0x1.08d9809b5d4dcp+5, 0x1.c1fd6f161c7dcp+7, 0x1.01cf3cf3cf3ffp+8,
       0x1.16874d5291c22p+3},
      ORACLE, ""},
     0x1.16874d5291c22p+3, {0, 0x1.837112c8e20b4p+0, 0}, {0x1.1249249249249p+3, 0, 0}, {0, 5, 0}},
    {{"rho 0.5 is the weight",
      Through(11, 0.5, 0.5, 10, 3, 0, 4, O, {20, 0, 0}, {0, 5, 0}),
      {0x1.0000000000000p-1, 0x1.2eaf6e686aa23p+1, 0x1.01231ae810469p+4, 0x1.26a3b35fc8490p+4,
       0x1.16874d5291c22p+3},
      ORACLE, ""},
     0x1.16874d5291c22p+3, {0, -0x1.837112c8e20bcp+0, 0}, {0x1.1249249249249p+3, 0, 0}, {0, 5, 0}},
    {{"tip wider, unswept",
      Through(11, 0.1, 0.3, 4, 0, 0, 8, O, {12, 0, 0}, O),
      {0x1.147ae147ae148p+1, 0x1.cdd63886594b0p+2, 0x1.8f9e83e425ac0p+4, 0x1.0147ae147ae2ap+5,
       0x1.aaaaaaaaaaaabp+2},
      ORACLE, ""},
     12, O, {12, 0, 0}, O},
    {{"tip wider, swept, P3 not perpendicular",
      Through(11, 0.1, 0.3, 4, -1, 0, 8, O, {12, 0, 0}, {3, 4, 2}),
      {0x1.147ae147ae148p+1, 0x1.c9666e5bab47ap+2, 0x1.93806f9b30bf9p+4, 0x1.02aaaaaaaaab9p+5,
       0x1.ad8f70afb00b0p+2},
      ORACLE, ""},
     0x1.ad8f70afb00b0p+2, {0, 0x1.642a6fb8c07ffp-1, 0x1.642a6fb8c07ffp-2},
     {0x1.aaaaaaaaaaaabp+2, 0, 0}, {3, 4, 2}},
    {{"equal chords",
      Through(11, 0.1, 0.25, 6, 2, 0, 6, O, {15, 0, 0}, {0, 0, 7}),
      {0x1.2000000000000p+1, 0x1.a7d4bb1578e10p+2, 0x1.58b5689d50e3ep+5, 0x1.8d80000000000p+5,
       0x1.e5f669a9613afp+2},
      ORACLE, ""},
     0x1.e5f669a9613afp+2, {0, 0, -0x1.2f916f8d7b501p+0}, {7.5, 0, 0}, {0, 0, 7}},
    {{"nearly equal chords, unswept",
      Through(11, 0.1, 0.5, 10, 0, 0, 9.95, O, {20, 0, 0}, O),
      {0x1.3f33333333334p+3, 0x1.4bac439581063p+6, 0x1.4cb5059327cb3p+8, 0x1.9f35b01221a66p+8,
       0x1.3fbb8feee3fbcp+3},
      ORACLE, ""},
     20, O, {20, 0, 0}, O},
    // 9.89 is 1.1 % below 10: the apex formulas, just past the closed forms.
    {{"chords just beyond the switch",
      Through(11, 0.1, 0.5, 10, 3, 0, 9.89, O, {20, 0, 0}, {0, 5, 0}),
      {0x1.3e3d70a3d70a4p+3, 0x1.3f45d2d32ad66p+6, 0x1.55851648b6338p+8, 0x1.a4ec767e81228p+8,
       0x1.4593097e259b5p+3},
      ORACLE, ""},
     0x1.4593097e259b5p+3, {0, -0x1.f86f7a075f5eap+0, 0}, {0x1.3f68fb94be50fp+3, 0, 0}, {0, 5, 0}},
    {{"wider than long: the quarter turn",
      Through(11, 0.1, 0.5, 20, 3, 0, 10, O, {5, 0, 0}, {0, 5, 0}),
      {0x1.e000000000000p+1, 0x1.d4c2c46972d1ep+2, 0x1.44c0dd34ab31dp+6, 0x1.616d097b425eap+6,
       0x1.2261b8a743907p+5},
      ORACLE, ""},
     0x1.2261b8a743907p+5, {0, -0x1.21d646b741d20p+5, 0}, {0x1.1c71c71c71c72p+1, 0, 0}, {0, 5, 0}},
    // b*b + c*c = L*L: the in-plane moments tie, and theta is 0.7854.
    {{"equal in-plane moments",
      Through(11, 0.1, 0.5, 4, 3, 0, 4, O, {5, 0, 0}, {0, 5, 0}),
      {0x1.0000000000000p+0, 0x1.b555555567582p-1, 0x1.ad55555550d4cp+1, 0x1.0aaaaaaaaaaabp+2,
       0x1.c48c95b05df56p+1},
      ORACLE, ""},
     0x1.c48c95b05df56p+1, {0, -0x1.40004beab57b7p+1, 0}, {2.5, 0, 0}, {0, 5, 0}},
    {{"axis in space",
      Through(11, 0.2, 0.1, 8, 2, 0, 3, {1, 2, 3}, {13, 6, 6}, {4, 9, 1}),
      {0x1.6e147ae147ae3p+0, 0x1.0e32fdc488d13p+2, 0x1.3537c3d860099p+4, 0x1.78bac02e56adap+4,
       0x1.67dbc861b2b83p+2},
      ORACLE, ""},
     0x1.67dbc861b2b83p+2, {0x1.3050c600f192cp+0, 0x1.0ce37927f3425p+0, 0x1.c171788e25590p+1},
     {0x1.85d1745d1745ep+2, 0x1.d9364d9364d94p+1, 0x1.11745d1745d17p+2}, {4, 9, 1}},
    // The default built from P1 = (1, -1, 0), P2 = (2, 0, 0) is the origin itself.
    {{"default third point at the origin",
      Through(11, 0.1, 0.1, 1, 0.2, 0, 0.5, {1, -1, 0}, {2, 0, 0}, O),
      {0x1.5b8e9fbff43a8p-7, 0x1.1e0b81cfdeca3p-11, 0x1.cd99238195bf0p-10, 0x1.2bfe482e5c3c8p-9,
       0x1.489ae315b172ep-1},
      ORACLE, ""},
     0x1.489ae315b172ep-1, {0x1.17802346cf7bdp+0, -0x1.17802346cf7bdp+0, 0},
     {0x1.71c71c71c71c7p+0, -0x1.1c71c71c71c72p-1, 0}, O},
    {{"default third point of a vertical axis",
      Through(11, 0.1, 0.5, 10, -3, 0, 4, O, {0, 0, 20}, O),
      {0x1.c000000000000p+2, 0x1.08d9809b5d4dcp+5, 0x1.c1fd6f161c7dcp+7, 0x1.01cf3cf3cf3ffp+8,
       0x1.16874d5291c22p+3},
      ORACLE, ""},
     0x1.16874d5291c22p+3, {0, 0x1.837112c8e20b4p+0, 0}, {0, 0, 0x1.1249249249249p+3}, {0, 20, 0}},
};

TEST(TrapezoidalPlateTest, MatchesIndependentEvaluation) {
  for (const PlateRow& k : PLATE_ROWS) {
    const Evaluated r = ExpectShape(k.row);
    SCOPED_TRACE(k.row.what);
    const Element& el = r.el;
    ExpectBits("lgth", el.lgth, k.lgth);
    ExpectBits("x1", el.x1, k.P1.x);
    ExpectBits("y1", el.y1, k.P1.y);
    ExpectBits("z1", el.z1, k.P1.z);
    ExpectBits("x2", el.x2, k.P2.x);
    ExpectBits("y2", el.y2, k.P2.y);
    ExpectBits("z2", el.z2, k.P2.z);
    ExpectBits("x3", el.x3, k.P3.x);
    ExpectBits("y3", el.y3, k.P3.y);
    ExpectBits("z3", el.z3, k.P3.z);
    const bool swept = std::fabs(k.row.in.c) >= NEGLIGIBLE_C;
    EXPECT_EQ(el.result_records, swept);
    EXPECT_EQ(el.third_point_settled, swept);
  }
}

// A plate as the worked examples and the tensor check give it, named "Fin"
// for its header record.
struct Plate {
  double rho, a, b, c, e;
  Vec3 P1, P2, P3;
};

Component Fin(const Plate& p) {
  Component in = Through(11, p.rho, p.a, p.b, p.c, 0, p.e, p.P1, p.P2, p.P3);
  in.name = "Fin";
  return in;
}

// The worked examples, to the digits they are given with.
TEST(TrapezoidalPlateTest, WorkedExamples) {
  Evaluated flat = Evaluate(Fin({0.1, 0.5, 10, 0, 4, O, {20, 0, 0}, O}));
  EXPECT_EQ(flat.el.weight, 7);
  EXPECT_NEAR(flat.el.xl, 8.5714, 5e-5);
  EXPECT_NEAR(flat.el.IxxCG, 33.979, 5e-4);
  EXPECT_NEAR(flat.el.IyyCG, 219.19, 5e-3);
  EXPECT_NEAR(flat.el.IzzCG, 252.88, 5e-3);

  for (double c : {3.0, -3.0}) {
    SCOPED_TRACE(c);
    Evaluated r = Evaluate(Fin({0.1, 0.5, 10, c, 4, O, {20, 0, 0}, {0, 5, 0}}));
    EXPECT_EQ(r.el.weight, 7);
    EXPECT_NEAR(r.el.IxxCG, 33.1062, 5e-5);
    EXPECT_NEAR(r.el.IyyCG, 224.995, 5e-4);
    EXPECT_NEAR(r.el.IzzCG, 257.810, 5e-4);
    EXPECT_NEAR(r.el.x2, 8.57143, 5e-6);
    EXPECT_EQ(r.el.y2, 0);
    EXPECT_NEAR(r.el.y1, c > 0 ? -1.51344 : 1.51344, 5e-6);
    EXPECT_EQ(r.el.x1, 0);
    EXPECT_NEAR(r.el.lgth, 8.70402, 5e-6);
    EXPECT_EQ(r.el.xl, r.el.lgth);
    // The new axis makes the angle theta with the old one.
    EXPECT_NEAR(std::atan2(-r.el.y1, r.el.x2), c > 0 ? 0.174767 : -0.174767, 5e-7);
  }
}

TEST(TrapezoidalPlateTest, UnsweptPlateWritesNoResultRecords) {
  const std::string header =
      "  \r\n"
      " Evaluating element with shape code           11\r\n"
      " Fin\r\n";
  EXPECT_EQ(Evaluate(Fin({0.1, 0.5, 10, 0, 4, O, {20, 0, 0}, O})).trace,
            header + "Values used: a,b,c,rho=  5.00000E-01  1.00000E+01  0.00000E+00  1.00000E-01\r\n");
  EXPECT_EQ(Evaluate(Fin({0.1, 0.5, 10, -0.001, 4, O, {20, 0, 0}, O})).trace,
            header + "Values used: a,b,c,rho=  5.00000E-01  1.00000E+01 -1.00000E-03  1.00000E-01\r\n");
  // A swept plate's records show the turned moments and the new xl.
  EXPECT_EQ(Evaluate(Fin({0.1, 0.5, 10, 3, 4, O, {20, 0, 0}, {0, 5, 0}})).trace,
            header +
                "Values used: a,b,c,rho=  5.00000E-01  1.00000E+01  3.00000E+00  1.00000E-01\r\n"
                "Computed IxxCG,IyyCG,IzzCG:  3.31062E+01  2.24995E+02  2.57810E+02\r\n"
                "mass  7.00000E+00\r\n"
                "xl  8.70402E+00\r\n");
}

// A small vector helper for the exact tensor.
struct Vec {
  double x, y, z;
};
Vec Sub(Vec3 p, Vec3 q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
double Dot(Vec u, Vec v) { return u.x * v.x + u.y * v.y + u.z * v.z; }
Vec Scale(Vec u, double s) { return {u.x * s, u.y * s, u.z * s}; }
Vec Unit(Vec u) { return Scale(u, 1 / std::sqrt(Dot(u, u))); }
Vec Cross(Vec u, Vec v) {
  return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

// The exact inertia tensor of the plate of weight W about its centroid, in
// the structure's axes (off-diagonal terms are minus the product integrals).
// The plate starts at P1, spans L along P2 - P1, has its chord (from b to e)
// across the span towards P3 with the midline rising c over the span, and its
// thickness a normal to both. Simpson's rule is exact here: per unit span
// every integrand is at most a cubic.
void ExactPlateTensor(const Plate& p, double W, double G[3][3]) {
  const Vec axis = Sub(p.P2, p.P1);
  const double L = std::sqrt(Dot(axis, axis));
  const Vec u = Unit(axis);
  const Vec to3 = Sub(p.P3, p.P1);
  const Vec v = Unit({to3.x - Dot(to3, u) * u.x, to3.y - Dot(to3, u) * u.y, to3.z - Dot(to3, u) * u.z});
  const Vec w = Cross(u, v);

  const int n = 64;
  double m = 0, mx = 0, my = 0, mxx = 0, mxy = 0, myy = 0;
  for (int i = 0; i <= n; ++i) {
    const double x = L * i / n;
    const double f = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    const double chord = p.b + (p.e - p.b) * x / L;
    const double mid = p.c * x / L;
    m += f * chord;
    mx += f * chord * x;
    my += f * chord * mid;
    mxx += f * chord * x * x;
    mxy += f * chord * x * mid;
    myy += f * chord * (mid * mid + chord * chord / 12);
  }
  const double xc = mx / m, yc = my / m;
  const double Jxx = W * (mxx / m - xc * xc);
  const double Jyy = W * (myy / m - yc * yc);
  const double Jxy = W * (mxy / m - xc * yc);
  const double Jzz = W * p.a * p.a / 12;
  const double T[3][3] = {{Jyy + Jzz, -Jxy, 0}, {-Jxy, Jxx + Jzz, 0}, {0, 0, Jxx + Jyy}};
  const double Q[3][3] = {{u.x, v.x, w.x}, {u.y, v.y, w.y}, {u.z, v.z, w.z}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      G[i][j] = 0;
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) G[i][j] += Q[i][k] * T[k][l] * Q[j][l];
    }
}

// The plate placed by the moved points has the exact inertia tensor of the
// plate as given, whatever the sign of c, the wider chord or the side of P3.
TEST(TrapezoidalPlateTest, PlacedPlateHasExactInertiaTensor) {
  struct Case {
    const char* what;
    Plate in;
    Vec3 toward;  // the third point the plate's chord runs towards
    double tolerance;  // relative to the largest term
  } cases[] = {
      {"unswept", {0.1, 0.5, 10, 0, 4, O, {20, 0, 0}, O}, {0, 20, 0}, 1e-12},
      {"swept", {0.1, 0.5, 10, 3, 4, O, {20, 0, 0}, {0, 5, 0}}, {0, 5, 0}, 1e-12},
      {"swept the other way", {0.1, 0.5, 10, -3, 4, O, {20, 0, 0}, {0, 5, 0}}, {0, 5, 0}, 1e-12},
      {"P3 ahead of P1", {0.1, 0.5, 10, 3, 4, O, {20, 0, 0}, {30, 2, 0}}, {30, 2, 0}, 1e-12},
      {"P3 behind P1, swept away", {0.1, 0.5, 10, -3, 4, O, {20, 0, 0}, {-9, 0.5, 0}},
       {-9, 0.5, 0}, 1e-12},
      {"tip wider", {0.1, 0.3, 4, -1, 8, O, {12, 0, 0}, {3, 4, 2}}, {3, 4, 2}, 1e-12},
      {"tip wider, swept outwards", {0.1, 0.3, 4, 5, 8, O, {12, 0, 0}, {3, 4, 2}}, {3, 4, 2}, 1e-12},
      {"axis in space", {0.2, 0.1, 8, 2, 3, {1, 2, 3}, {13, 6, 6}, {4, 9, 1}}, {4, 9, 1}, 1e-12},
      {"default third point", {0.1, 0.1, 1, 0.2, 0.5, {1, -1, 0}, {2, 0, 0}, O}, O, 1e-12},
      {"default third point, vertical", {0.1, 0.5, 10, -3, 4, O, {0, 0, 20}, O}, {0, 20, 0}, 1e-12},
      {"equal chords", {0.1, 0.25, 6, 2, 6, O, {15, 0, 0}, {0, 0, 7}}, {0, 0, 7}, 1e-12},
      {"chords 1e-6 apart", {0.1, 0.25, 6, 2, 6 * (1 - 1e-6), O, {15, 0, 0}, {0, 0, 7}},
       {0, 0, 7}, 1e-12},
      {"chords apart by the switch", {0.1, 0.5, 10, 3, 9.9, O, {20, 0, 0}, {0, 5, 0}}, {0, 5, 0}, 1e-12},
      {"chords just beyond the switch", {0.1, 0.5, 10, 3, 9.89, O, {20, 0, 0}, {0, 5, 0}},
       {0, 5, 0}, 1e-9},
      // The quarter turn by 3.1416 and the tie's 0.7854 differ from pi by 4e-6 and 2e-6 rad.
      {"wider than long", {0.1, 0.5, 20, 3, 10, O, {5, 0, 0}, {0, 5, 0}}, {0, 5, 0}, 1e-5},
      {"wider than long, swept the other way", {0.1, 0.5, 20, -3, 10, O, {5, 0, 0}, {0, 5, 0}},
       {0, 5, 0}, 1e-5},
      {"equal in-plane moments", {0.1, 0.5, 4, 3, 4, O, {5, 0, 0}, {0, 5, 0}}, {0, 5, 0}, 1e-5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Evaluated r = Evaluate(Fin(k.in));
    EXPECT_NEAR(r.el.weight, k.in.rho * k.in.a * (k.in.b + k.in.e) / 2 *
                                 std::sqrt(Dot(Sub(k.in.P2, k.in.P1), Sub(k.in.P2, k.in.P1))),
                1e-13);
    ComponentResult placed_result;
    PlaceComponent(1, r.el, placed_result, nullptr);
    const ComponentResult& p = placed_result;
    const double placed[3][3] = {{p.inertia.xx, p.inertia.xy, p.inertia.xz},
                                 {p.inertia.xy, p.inertia.yy, p.inertia.yz},
                                 {p.inertia.xz, p.inertia.yz, p.inertia.zz}};
    Plate exact_plate = k.in;
    exact_plate.P3 = k.toward;
    double exact[3][3];
    ExactPlateTensor(exact_plate, r.el.weight, exact);
    double largest = 0;
    for (auto& row : exact)
      for (double g : row) largest = std::fmax(largest, std::fabs(g));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(placed[i][j] * SLUG_FT2_FACTOR, exact[i][j], k.tolerance * largest)
            << "term " << i << j;
  }
}

}  // namespace
}  // namespace rigidsum
