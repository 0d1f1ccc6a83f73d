// The arithmetic done two values at a time (two_lanes.h) against the scalar
// formulas it stands for, on random operands of every kind: zeros of both
// signs, small and huge magnitudes, subnormals, the largest doubles,
// infinities and NaNs. The placement's axes, its tensor and CG, the own
// moments in slug*ft^2 and the sums of both passes must give exactly the
// bits of the formulas written out one operation at a time, and raise
// exactly the same floating-point flags, inexact included: a lane that
// computed a value the formula does not, or in another order, shows in one
// or the other.
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "assembly/fp_flags.h"
#include "assembly/placement.h"
#include "assembly/system_totals.h"
#include "test_bits.h"
#include "test_flags.h"

// The scalar formulas are kept scalar: the vectorizer would otherwise be
// free to pair their operations too.
#if defined(__GNUC__) && !defined(__clang__)
#define SCALAR_ONLY __attribute__((noinline, optimize("no-tree-vectorize")))
#else
#define SCALAR_ONLY __attribute__((noinline))
#endif

namespace rigidsum {
namespace {

constexpr int CASES = 20000;

// The NaN the processor makes of an invalid operation (on x86 the negative
// quiet NaN). With it as the only NaN of the operands, every NaN of a
// computation has the same bits, whichever operand an operation takes its
// NaN from; a signalling NaN, quieted, is another NaN, and with it only the
// NaN-ness of a result is compared.
double MadeNaN() {
  volatile double zero = 0, inf = std::numeric_limits<double>::infinity();
  const double nan = zero * inf;
  ClearFpExceptions();
  std::feclearexcept(FE_ALL_EXCEPT);
  return nan;
}

// The flags as they stand, the five kept ones and inexact.
struct FlagsRaised {
  Flags<FpException> kept;
  bool inexact;
  bool operator==(const FlagsRaised& o) const { return kept == o.kept && inexact == o.inexact; }
};

FlagsRaised Raised() { return {RaisedFpExceptions(), std::fetestexcept(FE_INEXACT) != 0}; }

void ClearAll() {
  ClearFpExceptions();
  std::feclearexcept(FE_ALL_EXCEPT);
}

std::string Text(const FlagsRaised& f) { return FlagsText(f.kept) + (f.inexact ? " and inexact" : ""); }

// Random operands of many magnitudes, the special values among them.
class Operands {
 public:
  explicit Operands(std::uint64_t seed, bool signalling) : random_(seed), signalling_(signalling) {}

  double Next() {
    const int kind = static_cast<int>(random_() % 100);
    const double sign = (random_() & 1) != 0 ? -1.0 : 1.0;
    if (kind < 45) return sign * std::ldexp(Unit(), static_cast<int>(random_() % 41) - 20);  // about 1e-6 to 1e6
    if (kind < 55) return sign * static_cast<double>(random_() % 7);                        // small integers, zeros
    if (kind < 65) return sign * std::ldexp(Unit(), static_cast<int>(random_() % 2046) - 1022);  // any normal
    if (kind < 70) return sign * std::ldexp(Unit(), static_cast<int>(random_() % 60) - 1074);    // subnormal, tiny
    if (kind < 75) return sign * std::ldexp(Unit(), static_cast<int>(random_() % 40) + 984);     // huge
    if (kind < 78) return sign * DBL_MAX;
    if (kind < 81) return sign * DBL_MIN;
    if (kind < 84) return sign * DBL_TRUE_MIN;
    if (kind < 87) return sign * std::numeric_limits<double>::infinity();
    if (kind < 90) return signalling_ && (random_() & 1) != 0 ? std::numeric_limits<double>::signaling_NaN() : nan_;
    return sign * std::ldexp(Unit(), static_cast<int>(random_() % 9) - 4);  // about 0.03 to 16
  }

 private:
  // A random mantissa in [1, 2).
  double Unit() { return 1.0 + std::ldexp(static_cast<double>(random_() >> 11), -53); }

  std::mt19937_64 random_;
  bool signalling_;
  double nan_ = MadeNaN();
};

// Equal bits; with a signalling NaN among the operands, two NaNs are equal.
void ExpectSame(const char* what, double paired, double scalar, bool signalling, int n) {
  if (signalling && std::isnan(paired) && std::isnan(scalar)) return;
  EXPECT_EQ(Bits(paired), Bits(scalar)) << "case " << n << ", " << what << ": paired " << Show(paired)
                                        << ", scalar " << Show(scalar);
}

// ---------------------------------------------------------------------------
// The placement.

struct PlacementCase {
  Element el;
};

struct PlacementOut {
  DirectionCosines r;
  double normal_length;
  Placed p;
};

[[gnu::noinline]] void PairedPlacement(const PlacementCase* in, PlacementOut* out) {
  Element el = in->el;
  out->r = PlacementAxes(el);
  out->normal_length = el.normal_length;
  out->p = PlacedElement(el, out->r);
}

// x' and the unscaled normal, as the formulas of AxisAndNormal write them.
SCALAR_ONLY void ScalarAxisAndNormal(const Element& el, DirectionCosines& r) {
  const double lx = (el.x2 - el.x1) / el.lgth;
  const double mx = (el.y2 - el.y1) / el.lgth;
  const double nx = (el.z2 - el.z1) / el.lgth;
  const double vx = el.x3 - el.x1, vy = el.y3 - el.y1, vz = el.z3 - el.z1;
  r.lx = lx, r.mx = mx, r.nx = nx;
  r.lz = (mx * vz) - (nx * vy);
  r.mz = (nx * vx) - (lx * vz);
  r.nz = (lx * vy) - (mx * vx);
}

SCALAR_ONLY double ScalarNormalLength(const DirectionCosines& r) {
  return std::sqrt(((r.lz * r.lz) + (r.mz * r.mz)) + (r.nz * r.nz));
}

// PlacementAxes, PlacedElement and their pieces, one operation at a time.
SCALAR_ONLY void ScalarPlacement(const PlacementCase* in, PlacementOut* out) {
  Element el = in->el;
  if (!el.third_point_settled) ApplyDefaultThirdPoint(el);
  DirectionCosines r;
  ScalarAxisAndNormal(el, r);
  double s = ScalarNormalLength(r);
  if (EqualRaisingNothing(el.IyyCG, el.IzzCG) && ZeroRaisingNothing(s)) {  // the placement's own test
    BuildDefaultThirdPoint(el);
    ScalarAxisAndNormal(el, r);
    s = ScalarNormalLength(r);
  }
  out->normal_length = s;
  const double lz = r.lz / s, mz = r.mz / s, nz = r.nz / s;
  r.lz = lz, r.mz = mz, r.nz = nz;
  r.ly = (mz * r.nx) - (r.mx * nz);
  r.my = (nz * r.lx) - (r.nx * lz);
  r.ny = (r.mx * lz) - (r.lx * mz);
  out->r = r;

  const double Ix = el.IxxCG, Iy = el.IyyCG, Iz = el.IzzCG;
  Placed& p = out->p;
  p.IxxCO = (((r.lx * r.lx) * Ix + (r.ly * r.ly) * Iy) + (r.lz * r.lz) * Iz) / SLUG_FT2_FACTOR;
  p.IyyCO = (((r.mx * r.mx) * Ix + (r.my * r.my) * Iy) + (r.mz * r.mz) * Iz) / SLUG_FT2_FACTOR;
  p.IzzCO = (((r.nx * r.nx) * Ix + (r.ny * r.ny) * Iy) + (r.nz * r.nz) * Iz) / SLUG_FT2_FACTOR;
  p.IxyCO = (((Ix * r.lx) * r.mx + (Iy * r.ly) * r.my) + (Iz * r.lz) * r.mz) / SLUG_FT2_FACTOR;
  p.IxzCO = (((Ix * r.lx) * r.nx + (Iy * r.ly) * r.ny) + (Iz * r.lz) * r.nz) / SLUG_FT2_FACTOR;
  p.IyzCO = (((Ix * r.mx) * r.nx + (Iy * r.my) * r.ny) + (Iz * r.mz) * r.nz) / SLUG_FT2_FACTOR;
  p.xcg = el.x1 + (el.xl * r.lx);
  p.ycg = el.y1 + (el.xl * r.mx);
  p.zcg = el.z1 + (el.xl * r.nx);
}

PlacementCase RandomPlacement(Operands& next, std::mt19937_64& choice) {
  PlacementCase c;
  Element& el = c.el;
  el.x1 = next.Next(), el.y1 = next.Next(), el.z1 = next.Next();
  el.x2 = next.Next(), el.y2 = next.Next(), el.z2 = next.Next();
  el.x3 = next.Next(), el.y3 = next.Next(), el.z3 = next.Next();
  el.IxxCG = next.Next(), el.IyyCG = next.Next(), el.IzzCG = next.Next();
  el.xl = next.Next();
  const int shape = static_cast<int>(choice() % 8);
  // Some the shapes' own way: lgth the distance, the default third point,
  // a third point on the axis, equal transverse moments, a settled P3.
  el.lgth = shape < 4 ? Distance(el.x1, el.y1, el.z1, el.x2, el.y2, el.z2) : next.Next();
  if (shape == 1 || shape == 5) el.x3 = 0, el.y3 = 0, el.z3 = 0;
  if (shape == 2) el.x3 = el.x1 + (el.x2 - el.x1) * 0.5, el.y3 = el.y1 + (el.y2 - el.y1) * 0.5, el.z3 = el.z1;
  if (shape == 2 || shape == 3 || shape == 5) el.IzzCG = el.IyyCG;
  el.third_point_settled = shape == 6;
  return c;
}

void CheckPlacements(std::uint64_t seed, bool signalling) {
  Operands next(seed, signalling);
  std::mt19937_64 choice(seed + 1);
  for (int n = 0; n < CASES; ++n) {
    const PlacementCase c = RandomPlacement(next, choice);
    PlacementOut paired{}, scalar{};
    ClearAll();
    PairedPlacement(&c, &paired);
    const FlagsRaised paired_flags = Raised();
    ClearAll();
    ScalarPlacement(&c, &scalar);
    const FlagsRaised scalar_flags = Raised();
    ClearAll();
    EXPECT_EQ(paired_flags, scalar_flags) << "case " << n << ": paired " << Text(paired_flags) << ", scalar "
                                          << Text(scalar_flags);
    const double got[] = {paired.r.lx, paired.r.mx, paired.r.nx, paired.r.ly, paired.r.my, paired.r.ny,
                          paired.r.lz, paired.r.mz, paired.r.nz, paired.normal_length, paired.p.IxxCO,
                          paired.p.IyyCO, paired.p.IzzCO, paired.p.IxyCO, paired.p.IxzCO, paired.p.IyzCO,
                          paired.p.xcg, paired.p.ycg, paired.p.zcg};
    const double want[] = {scalar.r.lx, scalar.r.mx, scalar.r.nx, scalar.r.ly, scalar.r.my, scalar.r.ny,
                           scalar.r.lz, scalar.r.mz, scalar.r.nz, scalar.normal_length, scalar.p.IxxCO,
                           scalar.p.IyyCO, scalar.p.IzzCO, scalar.p.IxyCO, scalar.p.IxzCO, scalar.p.IyzCO,
                           scalar.p.xcg, scalar.p.ycg, scalar.p.zcg};
    const char* names[] = {"lx", "mx", "nx", "ly", "my", "ny", "lz", "mz", "nz", "normal_length", "IxxCO",
                           "IyyCO", "IzzCO", "IxyCO", "IxzCO", "IyzCO", "xcg", "ycg", "zcg"};
    for (int k = 0; k < 19; ++k) ExpectSame(names[k], got[k], want[k], signalling, n);
    if (::testing::Test::HasFailure()) return;  // the first case that differs tells enough
  }
}

TEST(PairedArithmeticTest, PlacementGivesTheScalarBitsAndFlags) { CheckPlacements(0x5eed0001, false); }

TEST(PairedArithmeticTest, PlacementWithSignallingNaNsGivesTheScalarFlags) { CheckPlacements(0x5eed0002, true); }

// ---------------------------------------------------------------------------
// The own moments in slug*ft^2: the bits of m / 4632, and no flag but
// inexact, whatever the moments (those whose quotient could raise one are
// divided with the flags kept). Every moment QuietQuotient lets through
// divides without raising one of the five flags.

[[gnu::noinline]] void PairedOwnMoments(const Vec3* in, Vec3* out) { *out = OwnMomentsInReportUnit(*in); }

[[gnu::noinline]] void ScalarQuotient(const double* in, double* out) { *out = *in / SLUG_FT2_FACTOR; }

TEST(PairedArithmeticTest, OwnMomentsGiveTheQuotientsAndKeepTheFlags) {
  for (bool signalling : {false, true}) {
    Operands next(0x5eed0003 + signalling, signalling);
    for (int n = 0; n < CASES; ++n) {
      const Vec3 m{next.Next(), next.Next(), next.Next()};
      Vec3 paired;
      ClearAll();
      PairedOwnMoments(&m, &paired);
      EXPECT_EQ(RaisedFpExceptions(), Flags<FpException>{}) << "case " << n;
      const double in[] = {m.x, m.y, m.z}, got[] = {paired.x, paired.y, paired.z};
      for (int k = 0; k < 3; ++k) {
        double want;
        ClearAll();
        ScalarQuotient(&in[k], &want);
        const Flags<FpException> raised = RaisedFpExceptions();
        ExpectSame("own moment", got[k], want, signalling, n);
        if (QuietQuotient(in[k])) {
          EXPECT_EQ(raised, Flags<FpException>{}) << "case " << n << ": " << Show(in[k]) << " / 4632";
        }
      }
      ClearAll();
      if (HasFailure()) return;
    }
  }
}

// ---------------------------------------------------------------------------
// The sums: the first pass's weight, first moments and moments about the
// origin, and the second pass's inertias about the CG and products about
// the origin, each over a few components.

struct SumsCase {
  double w[4], x[4], y[4], z[4];
  Mat3 I[4];
  double xbar, ybar, zbar;
};

struct SumsOut {
  double first[7];   // wtot, sumwx, sumwy, sumwz, Ixx0, Iyy0, Izz0
  double second[9];  // Ixx, Iyy, Izz, Ixy, Ixz, Iyz, Ixy0, Ixz0, Iyz0
};

[[gnu::noinline]] void PairedSums(const SumsCase* in, SumsOut* out) {
  SystemSums sys;
  SecondPassSums s;
  const TwoLanes xbar_ybar{in->xbar, in->ybar};
  for (int i = 0; i < 4; ++i) {
    const Mat3& I = in->I[i];
    AccumulateComponent(sys, in->w[i], in->x[i], in->y[i], in->z[i], I.xx, I.yy, I.zz);
    AddSecondPassTerms(s, xbar_ybar, in->zbar, in->w[i], in->x[i], in->y[i], in->z[i], I);
  }
  const double first[] = {sys.wtot, sys.sumwx, sys.sumwy, sys.sumwz, sys.Ixx0, sys.Iyy0, sys.Izz0};
  const double second[] = {s.xx_yy[0], s.xx_yy[1], s.zz, s.xy_xz[0], s.xy_xz[1], s.yz_xy0[0], s.yz_xy0[1],
                           s.xz0_yz0[0], s.xz0_yz0[1]};
  for (int k = 0; k < 7; ++k) out->first[k] = first[k];
  for (int k = 0; k < 9; ++k) out->second[k] = second[k];
}

SCALAR_ONLY void ScalarSums(const SumsCase* in, SumsOut* out) {
  double wtot = 0, sumwx = 0, sumwy = 0, sumwz = 0, Ixx0 = 0, Iyy0 = 0, Izz0 = 0;
  double Ixx = 0, Iyy = 0, Izz = 0, Ixy = 0, Ixz = 0, Iyz = 0, Ixy0 = 0, Ixz0 = 0, Iyz0 = 0;
  for (int i = 0; i < 4; ++i) {
    const double w = in->w[i], x = in->x[i], y = in->y[i], z = in->z[i];
    const Mat3& I = in->I[i];
    wtot = w + wtot;
    Ixx0 = (I.xx + Ixx0) + (w * ((z * z) + (y * y))) / SLUG_FT2_FACTOR;
    Iyy0 = (I.yy + Iyy0) + (w * ((z * z) + (x * x))) / SLUG_FT2_FACTOR;
    Izz0 = (I.zz + Izz0) + (w * ((x * x) + (y * y))) / SLUG_FT2_FACTOR;
    sumwx = (w * x) + sumwx;
    sumwy = (w * y) + sumwy;
    sumwz = (w * z) + sumwz;
    const double dx = x - in->xbar, dy = y - in->ybar, dz = z - in->zbar;
    Ixx = (I.xx + Ixx) + (w * ((dy * dy) + (dz * dz))) / SLUG_FT2_FACTOR;
    Iyy = (I.yy + Iyy) + (w * ((dz * dz) + (dx * dx))) / SLUG_FT2_FACTOR;
    Izz = (I.zz + Izz) + (w * ((dy * dy) + (dx * dx))) / SLUG_FT2_FACTOR;
    Ixy = (I.xy + Ixy) - ((w * dx) * dy) / SLUG_FT2_FACTOR;
    Ixz = (I.xz + Ixz) - ((w * dx) * dz) / SLUG_FT2_FACTOR;
    Iyz = (I.yz + Iyz) - ((w * dy) * dz) / SLUG_FT2_FACTOR;
    Ixy0 = (I.xy + Ixy0) - ((w * x) * y) / SLUG_FT2_FACTOR;
    Ixz0 = (I.xz + Ixz0) - ((w * x) * z) / SLUG_FT2_FACTOR;
    Iyz0 = (I.yz + Iyz0) - ((w * y) * z) / SLUG_FT2_FACTOR;
  }
  const double first[] = {wtot, sumwx, sumwy, sumwz, Ixx0, Iyy0, Izz0};
  const double second[] = {Ixx, Iyy, Izz, Ixy, Ixz, Iyz, Ixy0, Ixz0, Iyz0};
  for (int k = 0; k < 7; ++k) out->first[k] = first[k];
  for (int k = 0; k < 9; ++k) out->second[k] = second[k];
}

TEST(PairedArithmeticTest, SumsGiveTheScalarBitsAndFlags) {
  const char* first_names[] = {"wtot", "sumwx", "sumwy", "sumwz", "Ixx0", "Iyy0", "Izz0"};
  const char* second_names[] = {"Ixx", "Iyy", "Izz", "Ixy", "Ixz", "Iyz", "Ixy0", "Ixz0", "Iyz0"};
  for (bool signalling : {false, true}) {
    Operands next(0x5eed0005 + signalling, signalling);
    for (int n = 0; n < CASES; ++n) {
      SumsCase c;
      for (int i = 0; i < 4; ++i) {
        c.w[i] = next.Next(), c.x[i] = next.Next(), c.y[i] = next.Next(), c.z[i] = next.Next();
        c.I[i] = SymmetricTensor(next.Next(), next.Next(), next.Next(), next.Next(), next.Next(), next.Next());
      }
      c.xbar = next.Next(), c.ybar = next.Next(), c.zbar = next.Next();
      SumsOut paired{}, scalar{};
      ClearAll();
      PairedSums(&c, &paired);
      const FlagsRaised paired_flags = Raised();
      ClearAll();
      ScalarSums(&c, &scalar);
      const FlagsRaised scalar_flags = Raised();
      ClearAll();
      EXPECT_EQ(paired_flags, scalar_flags) << "case " << n << ": paired " << Text(paired_flags) << ", scalar "
                                            << Text(scalar_flags);
      for (int k = 0; k < 7; ++k) ExpectSame(first_names[k], paired.first[k], scalar.first[k], signalling, n);
      for (int k = 0; k < 9; ++k) ExpectSame(second_names[k], paired.second[k], scalar.second[k], signalling, n);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace rigidsum
