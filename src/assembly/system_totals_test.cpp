// Tests of the system totals: the sums and their order of operations, the
// structure's centre of gravity and its inertia tensor, the matrix handed to
// the eigen solver, and the principal axes of a few systems with known ones.
//
// The hexfloat values come from tests/oracles/system_totals.py, a separate
// evaluation of the same formulas in the same order of operations (Python
// floats are IEEE doubles), the eigen results from its step-by-step
// evaluation of the solver, tests/oracles/sym_ql.py.
#include "assembly/system_totals.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_bits.h"

#include "eigen/sym_ql.h"
#include "rigidsum/units.h"

namespace rigidsum {
namespace {

// A placed component: weight, CG, then the six terms in the report's order
// (moments, then products xy, yz, xz).
struct Placed {
  double weight, xcg, ycg, zcg;
  double IxxCO, IyyCO, IzzCO, IxyCO, IyzCO, IxzCO;
};

struct System {
  std::vector<ComponentResult> components;
  SystemSums sys;
  double arr[3][3];
};

// Runs the four steps in the computation's order over the given components.
System Sum(const std::vector<Placed>& parts) {
  System s;
  for (const Placed& p : parts) {
    ComponentResult& cp = s.components.emplace_back();
    cp.weight = p.weight, cp.cg = {p.xcg, p.ycg, p.zcg};
    cp.inertia = SymmetricTensor(p.IxxCO, p.IyyCO, p.IzzCO, p.IxyCO, p.IxzCO, p.IyzCO);
    AccumulateComponent(s.sys, cp);
  }
  ComputeSystemCG(s.sys);
  ComputeInertiaAboutCG(s.sys, s.components.data(), s.components.size());
  ComputeProductsAboutOrigin(s.sys, s.components.data(), s.components.size());
  FillInertiaMatrix(s.sys, s.arr);
  return s;
}

struct Expected {
  double wtot, Ixx0, Iyy0, Izz0, xbar, ybar, zbar, Ixx, Iyy, Izz, Ixy, Ixz, Iyz;
};

void ExpectTotals(const SystemSums& got, const Expected& want) {
  EXPECT_BITS(got.wtot, want.wtot);
  EXPECT_BITS(got.Ixx0, want.Ixx0);
  EXPECT_BITS(got.Iyy0, want.Iyy0);
  EXPECT_BITS(got.Izz0, want.Izz0);
  EXPECT_BITS(got.xbar, want.xbar);
  EXPECT_BITS(got.ybar, want.ybar);
  EXPECT_BITS(got.zbar, want.zbar);
  EXPECT_BITS(got.Ixx, want.Ixx);
  EXPECT_BITS(got.Iyy, want.Iyy);
  EXPECT_BITS(got.Izz, want.Izz);
  EXPECT_BITS(got.Ixy, want.Ixy);
  EXPECT_BITS(got.Ixz, want.Ixz);
  EXPECT_BITS(got.Iyz, want.Iyz);
}

// Three components: every sum in its order of operations,
// (own + running) + (w*d*d)/4632, so that a regrouping changes some bit
// (each regrouping of each sum changes at least one of the two systems).
TEST(SystemTotalsTest, ThreeComponentsSumInOrder) {
  struct Case {
    std::vector<Placed> parts;
    double sumwx, sumwy, sumwz;
    Expected want;
    double Ixy0, Ixz0, Iyz0;  // the products about the origin
  };
  const Case cases[] = {
      {{
           {36.428, -33.821, -12.308, -1.237, 0.2146, 1.6581, 2.206, -0.0309, 0.0594, 0.0423},
           {10.787, -11.956, 39.66, -13.184, 1.2925, 0.2526, 0.6537, -0.1339, 0.1724, 0.0905},
           {43.749, 38.926, 8.971, 34.508, 1.6071, 1.2562, 2.8442, 0.1612, 0.1798, -0.0063},
       },
       0x1.55f90a569b178p+8, 0x1.73edcac083127p+8, 0x1.4a9a72a7bd48ep+10,
       {0x1.6bdb22d0e5604p+6, 0x1.4647f23709c38p+4, 0x1.33c4264c58740p+5, 0x1.17aabedc097fdp+5,
        0x1.e13502bd1e2fap+1, 0x1.05ae0c2e278edp+2, 0x1.d1355ec5f6702p+3, 0x1.fd3dd1cd9e68fp+3,
        0x1.1057944201ce2p+5, 0x1.12d1f168034e5p+5, -0x1.4ad7af7db509ep+2, -0x1.85ddb0056ecc3p+3,
        -0x1.f9e8d0ee24d1cp-3},
       -0x1.5e2972dde8b7cp+2, -0x1.a83626e60f415p+3, -0x1.6a126b8f366a1p+0},
      {{
           {22.153, -1.947, -25.127, 39.276, 1.1912, 2.6054, 1.9395, -0.1481, 0.1584, -0.1655},
           {26.593, -10.06, 6.548, -7.923, 2.2913, 2.9266, 1.9107, -0.1007, -0.1734, -0.0673},
           {49.041, -12.519, -28.987, -6.685, 1.2004, 0.8417, 1.8346, -0.0483, 0.0839, 0.1213},
       },
       -0x1.ce4d0624dd2f1p+9, -0x1.c303c5931ca7cp+10, 0x1.4b8bb9cf9a06cp+8,
       {0x1.8725e353f7cedp+6, 0x1.90e4e117f0e70p+4, 0x1.0d7e7266f1c79p+4, 0x1.41ae5000b99d9p+4,
        -0x1.2e9182932217ep+3, -0x1.272e8a9fbf108p+4, 0x1.b1fb8ff77a6a5p+1, 0x1.1a0b667b20aa1p+4,
        0x1.d6d36991bde15p+3, 0x1.6108493cd557ep+3, -0x1.3fd4cf24ad69fp-2, -0x1.c4267c558b7b6p+0,
        0x1.b6e9fe6947387p+0},
       -0x1.ff5a5fc1bafc4p+1, -0x1.16e4ec70aadbfp+0, 0x1.847bc1a3fb3cfp+1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first weight " << c.parts[0].weight);
    System s = Sum(c.parts);
    EXPECT_BITS(s.sys.sumwx, c.sumwx);
    EXPECT_BITS(s.sys.sumwy, c.sumwy);
    EXPECT_BITS(s.sys.sumwz, c.sumwz);
    ExpectTotals(s.sys, c.want);
    EXPECT_BITS(s.sys.Ixy0, c.Ixy0);
    EXPECT_BITS(s.sys.Ixz0, c.Ixz0);
    EXPECT_BITS(s.sys.Iyz0, c.Iyz0);
    // The parallel-axis theorem: the tensor about the origin is the one
    // about the CG plus the whole weight at the CG.
    const SystemSums& t = s.sys;
    const double F = SLUG_FT2_FACTOR;
    EXPECT_NEAR(t.Ixx0, t.Ixx + t.wtot * (t.ybar * t.ybar + t.zbar * t.zbar) / F, 1e-12);
    EXPECT_NEAR(t.Iyy0, t.Iyy + t.wtot * (t.xbar * t.xbar + t.zbar * t.zbar) / F, 1e-12);
    EXPECT_NEAR(t.Izz0, t.Izz + t.wtot * (t.xbar * t.xbar + t.ybar * t.ybar) / F, 1e-12);
    EXPECT_NEAR(t.Ixy0, t.Ixy - t.wtot * t.xbar * t.ybar / F, 1e-12);
    EXPECT_NEAR(t.Ixz0, t.Ixz - t.wtot * t.xbar * t.zbar / F, 1e-12);
    EXPECT_NEAR(t.Iyz0, t.Iyz - t.wtot * t.ybar * t.zbar / F, 1e-12);
  }
}

// One component: the system CG is its CG and the tensor about it is its own
// (both up to rounding); the moments about the origin add w d^2/4632.
TEST(SystemTotalsTest, SingleComponentIsItsOwnSystem) {
  const Placed p{0.3, 0.7, -1.9, 2.3, 0.011, 0.027, 0.031, -0.0041, 0.0052, -0.0063};
  System s = Sum({p});
  ExpectTotals(s.sys, {0x1.3333333333333p-2, 0x1.7b56171c93955p-7, 0x1.c0805b00dc09bp-6,
                       0x1.00209924ca2b2p-5, 0x1.6666666666666p-1, -0x1.e666666666666p+0,
                       0x1.2666666666666p+1, 0x1.6872b020c49bap-7, 0x1.ba5e353f7ced9p-6,
                       0x1.fbe76c8b43958p-6, -0x1.0cb295e9e1b09p-8, -0x1.9ce075f6fd220p-8,
                       0x1.54c985f06f694p-8});
  EXPECT_NEAR(s.sys.Ixx, p.IxxCO, 1e-17);
  EXPECT_NEAR(s.sys.Ixy, p.IxyCO, 1e-17);
  EXPECT_NEAR(s.sys.Ixz, p.IxzCO, 1e-17);
  EXPECT_NEAR(s.sys.Iyz, p.IyzCO, 1e-17);
  EXPECT_NEAR(s.sys.Ixx0, p.IxxCO + p.weight * (p.ycg * p.ycg + p.zcg * p.zcg) / 4632, 1e-17);
}

// The matrix holds each tensor term once above and once below the diagonal,
// with no change of sign.
TEST(SystemTotalsTest, FillInertiaMatrixPlacesEachTerm) {
  SystemSums sys;
  sys.Ixx = 1, sys.Iyy = 2, sys.Izz = 3, sys.Ixy = -4, sys.Ixz = -5, sys.Iyz = -6;
  double arr[3][3];
  FillInertiaMatrix(sys, arr);
  const double want[3][3] = {{1, -4, -5}, {-4, 2, -6}, {-5, -6, 3}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(arr[r][c], want[r][c]) << r << ", " << c;
}

struct Principal {
  double eigval[3];
  double vectors[3][3];  // eigenvectors as columns
  int ierr;
};

Principal Solve(System& s) {
  Principal p;
  std::memcpy(p.vectors, s.arr, sizeof p.vectors);
  double subdiag[3] = {0, 0, 0};
  SymQl(3, &p.vectors[0][0], p.eigval, subdiag, p.ierr, nullptr);
  return p;
}

// Two weights w at (a, a, 0) and (-a, -a, 0) with no moments of their own:
// CG at the origin, Ixy = -2wa^2/4632, and the first principal axis is the
// line through both weights, with the moment 0 about it.
TEST(SystemTotalsTest, TwoPointMassesOnTheDiagonal) {
  const double w = 3, a = 7;
  System s = Sum({{w, a, a, 0, 0, 0, 0, 0, 0, 0}, {w, -a, -a, 0, 0, 0, 0, 0, 0, 0}});
  const double two = 0x1.03fab1bdadc30p-4;  // 2wa^2/4632 = 294/4632
  ExpectTotals(s.sys, {6, two, two, 2 * two, 0, 0, 0, two, two, 2 * two, -two, 0, 0});
  EXPECT_NEAR(two, 2 * w * a * a / 4632, 1e-17);

  Principal p = Solve(s);
  ASSERT_EQ(p.ierr, 0);
  const double root_half = 0x1.6a09e667f3bccp-1;
  const double want_val[3] = {0, 2 * two, 2 * two};
  const double want_vec[3][3] = {{root_half, -root_half, 0}, {root_half, root_half, 0}, {0, 0, 1}};
  for (int k = 0; k < 3; ++k) EXPECT_BITS(p.eigval[k], want_val[k]);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_BITS(p.vectors[r][c], want_vec[r][c]);
}

// No products: the principal moments are Ixx, Iyy, Izz in ascending order
// and the axes are the structure's own.
TEST(SystemTotalsTest, NoProductsGiveStructureAxes) {
  System s = Sum({{2, 0, 0, 0, 0.3, 0.1, 0.2, 0, 0, 0}});
  Principal p = Solve(s);
  ASSERT_EQ(p.ierr, 0);
  const double want_val[3] = {0.1, 0.2, 0.3};
  const int axis[3] = {1, 2, 0};
  for (int k = 0; k < 3; ++k) {
    EXPECT_BITS(p.eigval[k], want_val[k]);
    for (int r = 0; r < 3; ++r) EXPECT_BITS(p.vectors[r][k], r == axis[k] ? 1.0 : 0.0);
  }
}

// No component: the weight is 0, the CG 0/0 (not a number), yet every term
// about the CG stays 0, so the solver sees the zero matrix.
TEST(SystemTotalsTest, EmptyTableHasNoCentreOfGravity) {
  System s = Sum({});
  EXPECT_EQ(s.sys.wtot, 0);
  EXPECT_TRUE(std::isnan(s.sys.xbar) && std::isnan(s.sys.ybar) && std::isnan(s.sys.zbar));
  for (double term : {s.sys.Ixx0, s.sys.Iyy0, s.sys.Izz0, s.sys.Ixx, s.sys.Iyy, s.sys.Izz, s.sys.Ixy,
                      s.sys.Ixz, s.sys.Iyz})
    EXPECT_BITS(term, 0.0);
  Principal p = Solve(s);
  ASSERT_EQ(p.ierr, 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_BITS(p.eigval[k], 0.0);
    for (int r = 0; r < 3; ++r) EXPECT_BITS(p.vectors[r][k], r == k ? 1.0 : 0.0);
  }
}

// Weights that cancel: the CG is a quotient by zero, the tensor about it is
// not finite, and the solver still ends.
TEST(SystemTotalsTest, CancellingWeightsStillEnd) {
  System s = Sum({{1, 1, 2, 0, 0.1, 0.1, 0.1, 0, 0, 0}, {-1, 3, 2, 0, 0.1, 0.1, 0.1, 0, 0, 0}});
  EXPECT_EQ(s.sys.wtot, 0);
  EXPECT_EQ(s.sys.xbar, -std::numeric_limits<double>::infinity());  // -2/0
  EXPECT_TRUE(std::isnan(s.sys.ybar));                              // 0/0
  Principal p = Solve(s);
  bool all_finite = true;
  for (int k = 0; k < 3; ++k) all_finite = all_finite && std::isfinite(p.eigval[k]);
  EXPECT_TRUE(p.ierr != 0 || !all_finite);
}

}  // namespace
}  // namespace rigidsum
