// The floating-point exception flags of this thread, as FpException flags:
// <cfenv> gives the four standard flags; the denormal-operand flag exists
// only on x86, in MXCSR (SSE) and in the x87 status word, read directly.
#pragma once

#include <cfenv>
#include <cstdint>

#include "assembly/two_lanes.h"
#include "base/std_compat.h"
#include "rigidsum/computation.h"
#include "rigidsum/units.h"

// WebAssembly has no floating-point exception flags, and its <cfenv> names
// none: a build for it never knows which were raised (none are reported).
#if !defined(FE_INVALID)
#define RIGIDSUM_NO_FP_FLAGS 1
#endif

namespace rigidsum {

// Measures the flags raised between its construction and Raised(): when the
// caller has raised any of the five kept flags, they are lowered at the
// start and raised again at the end, together with those raised in
// between; when it has raised none (the usual case), nothing needs to be
// saved or put back. Inexact is never kept, and left as it is.
class FpScope {
 public:
  FpScope();
  ~FpScope();
  FpScope(const FpScope&) = delete;
  FpScope& operator=(const FpScope&) = delete;

  // The exceptions raised since the scope began.
  Flags<FpException> Raised() const;

 private:
  bool caller_raised_;    // the caller had raised a kept flag: saved_ holds them
  std::fexcept_t saved_;  // the caller's flags, inexact included
  bool saved_denormal_ = false;
};

// Keeps this thread's flags as they are: whatever is raised between its
// construction and its end is lowered again.
class FpFlagsKept {
 public:
  FpFlagsKept();
  ~FpFlagsKept();
  FpFlagsKept(const FpFlagsKept&) = delete;
  FpFlagsKept& operator=(const FpFlagsKept&) = delete;

 private:
  std::fexcept_t saved_;
  bool saved_denormal_;
};

// The flags as they stand at its construction, for a computation that
// raises flags of which only some may count: Changed() tells whether any
// flag has been raised since (inexact included), Restore() puts them all
// back as they were. Both are calls into fp_flags.cpp, which the compiler
// cannot move arithmetic across.
class FpFlagsSnapshot {
 public:
  FpFlagsSnapshot();
  FpFlagsSnapshot(const FpFlagsSnapshot&) = delete;
  FpFlagsSnapshot& operator=(const FpFlagsSnapshot&) = delete;

  bool Changed() const;
  void Restore() const;

 private:
  std::uint32_t word_;  // every flag of the processor's status, as read at once
  std::fexcept_t saved_;
  bool saved_denormal_;
};

// a / d, b / d and c / d with this thread's flags kept as they are (the
// quotients of a result that is no part of the report).
void QuotientsWithFlagsKept(double a, double b, double c, double d, double out[3]);

// True when v / 4632 can raise no flag but inexact: v is zero or a normal
// number at least 2^-1009 (the quotient is then normal too), decided on
// the bits alone. (A subnormal or tiny v raises the denormal-operand or the
// underflow flag, a signalling NaN the invalid flag; an infinity or a NaN
// takes the careful way, with the others.)
inline bool QuietQuotient(double v) {
  static_assert(SLUG_FT2_FACTOR >= 0x1p12 && SLUG_FT2_FACTOR < 0x1p13, "2^-1009 / the divisor must be normal");
  const std::uint64_t magnitude = compat::bit_cast<std::uint64_t>(v) << 1;  // the sign dropped
  constexpr std::uint64_t LOW = std::uint64_t{14} << 53, INFINITE = std::uint64_t{0x7ff} << 53;
  return (magnitude - LOW < INFINITE - LOW) | (magnitude == 0);
}

// m's elements divided by 4632 with the flags kept, out of line: a rare case.
[[gnu::noinline]] Vec3 OwnMomentsWithFlagsKept(const Vec3& m);

// A component's own moments in slug*ft^2, which the report does not print:
// whatever flag their division raises is no part of the report's.
inline Vec3 OwnMomentsInReportUnit(const Vec3& m) {
  if (!(QuietQuotient(m.x) && QuietQuotient(m.y) && QuietQuotient(m.z))) return OwnMomentsWithFlagsKept(m);
  const TwoLanes xy = TwoLanes{m.x, m.y} / InBothLanes(SLUG_FT2_FACTOR);
  return {xy[0], xy[1], m.z / SLUG_FT2_FACTOR};
}

}  // namespace rigidsum
