// Floating-point flags: see fp_flags.h.
#include "assembly/fp_flags.h"

#include <cfenv>
#include <cstdint>

namespace rigidsum {
namespace {

#if defined(__x86_64__) || defined(__i386__)
constexpr std::uint32_t DENORMAL_BIT = 0x2;  // DE, bit 1 of MXCSR and of the x87 status word

bool DenormalFlagRaised() {
  std::uint32_t mxcsr = 0;
  std::uint16_t x87 = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  __asm__ volatile("fnstsw %0" : "=m"(x87));
  return ((mxcsr | x87) & DENORMAL_BIT) != 0;
}

// Lowers every SSE flag and every x87 exception.
void ClearProcessorFlags() {
  std::uint32_t mxcsr = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  mxcsr &= ~std::uint32_t{0x3f};
  __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
  __asm__ volatile("fnclex");
}

// Lowers the denormal-operand flag in MXCSR and in the x87 status word.
void ClearDenormalFlag() {
  std::uint32_t mxcsr = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  mxcsr &= ~DENORMAL_BIT;
  __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
  struct {
    std::uint16_t control, unused1, status, rest[11];
  } env;
  __asm__ volatile("fnstenv %0" : "=m"(env));
  env.status = static_cast<std::uint16_t>(env.status & ~DENORMAL_BIT);
  __asm__ volatile("fldenv %0" : : "m"(env));
}

// Raises the denormal-operand flag in MXCSR (putting back a caller's flag).
void RaiseDenormalFlag() {
  std::uint32_t mxcsr = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  mxcsr |= DENORMAL_BIT;
  __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
}

// Every flag of both status words: SSE's in bits 0 to 5, the x87's in 8 to 13.
std::uint32_t FlagWord() {
  std::uint32_t mxcsr = 0;
  std::uint16_t x87 = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  __asm__ volatile("fnstsw %0" : "=m"(x87));
  return (mxcsr & 0x3f) | ((std::uint32_t{x87} & 0x3f) << 8);
}
#else
std::uint32_t FlagWord() { return static_cast<std::uint32_t>(std::fetestexcept(FE_ALL_EXCEPT)); }
bool DenormalFlagRaised() { return false; }
void ClearProcessorFlags() {}
void ClearDenormalFlag() {}
void RaiseDenormalFlag() {}
#endif

#if !defined(RIGIDSUM_NO_FP_FLAGS)
constexpr struct {
  int flag;
  FpException exception;
} STANDARD_FLAGS[] = {
    {FE_INVALID, FpException::Invalid},
    {FE_DIVBYZERO, FpException::DivideByZero},
    {FE_OVERFLOW, FpException::Overflow},
    {FE_UNDERFLOW, FpException::Underflow},
};
#endif

}  // namespace

Flags<FpException> RaisedFpExceptions() {
#if defined(RIGIDSUM_NO_FP_FLAGS)
  return {};
#else
  // One reading of the flags (reading them costs more than the tests).
#if defined(__x86_64__) || defined(__i386__)
  std::uint32_t mxcsr = 0;
  std::uint16_t x87 = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  __asm__ volatile("fnstsw %0" : "=m"(x87));
  // The status bits of both are those of <fenv.h> (IE, DE, ZE, OE, UE, PE).
  static_assert(FE_INVALID == 0x1 && FE_DIVBYZERO == 0x4 && FE_OVERFLOW == 0x8 && FE_UNDERFLOW == 0x10);
  const unsigned raised = (mxcsr | x87) & 0x3f;
  Flags<FpException> found;
  if ((raised & DENORMAL_BIT) != 0) found.Add(FpException::Denormal);
#else
  const int raised = std::fetestexcept(FE_ALL_EXCEPT);
  Flags<FpException> found;
#endif
  for (const auto& f : STANDARD_FLAGS)
    if (raised & f.flag) found.Add(f.exception);
  return found;
#endif
}

void ClearFpExceptions() {
  std::feclearexcept(FE_ALL_EXCEPT);
  ClearProcessorFlags();
}

FpScope::FpScope() : caller_raised_(!RaisedFpExceptions().Empty()) {
  if (!caller_raised_) return;
  saved_denormal_ = DenormalFlagRaised();
  std::fegetexceptflag(&saved_, FE_ALL_EXCEPT);
  ClearFpExceptions();
}

Flags<FpException> FpScope::Raised() const { return RaisedFpExceptions(); }

FpScope::~FpScope() {
  if (!caller_raised_) return;  // what is raised now was raised in the scope
  const int raised = std::fetestexcept(FE_ALL_EXCEPT);
  const bool denormal = DenormalFlagRaised();
  std::fesetexceptflag(&saved_, FE_ALL_EXCEPT);
  std::feraiseexcept(raised);
  if (denormal || saved_denormal_) RaiseDenormalFlag();
}

FpFlagsKept::FpFlagsKept() : saved_denormal_(DenormalFlagRaised()) {
  std::fegetexceptflag(&saved_, FE_ALL_EXCEPT);
}

FpFlagsKept::~FpFlagsKept() {
  std::fesetexceptflag(&saved_, FE_ALL_EXCEPT);
  if (saved_denormal_) {
    RaiseDenormalFlag();
  } else {
    ClearDenormalFlag();
  }
}

FpFlagsSnapshot::FpFlagsSnapshot() : word_(FlagWord()), saved_denormal_(DenormalFlagRaised()) {
  std::fegetexceptflag(&saved_, FE_ALL_EXCEPT);
}

bool FpFlagsSnapshot::Changed() const { return FlagWord() != word_; }

void FpFlagsSnapshot::Restore() const {
  std::fesetexceptflag(&saved_, FE_ALL_EXCEPT);
  if (saved_denormal_) {
    RaiseDenormalFlag();
  } else {
    ClearDenormalFlag();
  }
}

void QuotientsWithFlagsKept(double a, double b, double c, double d, double out[3]) {
  const FpFlagsKept flags;
  // Read after the flags are saved, so that no division is made before.
  volatile double operands[4] = {a, b, c, d};
  out[0] = operands[0] / operands[3];
  out[1] = operands[1] / operands[3];
  out[2] = operands[2] / operands[3];
}

Vec3 OwnMomentsWithFlagsKept(const Vec3& m) {
  double q[3];
  QuotientsWithFlagsKept(m.x, m.y, m.z, SLUG_FT2_FACTOR, q);
  return {q[0], q[1], q[2]};
}

}  // namespace rigidsum
