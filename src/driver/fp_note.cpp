// Floating-point note: see fp_note.h. <cfenv> gives the four standard flags;
// the denormal-operand flag exists only on x86, in MXCSR (SSE) and in the
// x87 status word, which are read directly.
#include "driver/fp_note.h"

#include <cfenv>
#include <cstdint>

namespace rigidsum {
namespace {

bool DenormalFlagRaised() {
#if defined(__x86_64__) || defined(__i386__)
  std::uint32_t mxcsr = 0;
  std::uint16_t x87 = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  __asm__ volatile("fnstsw %0" : "=m"(x87));
  return ((mxcsr | x87) & 0x2) != 0;  // DE is bit 1 of both
#else
  return false;
#endif
}

}  // namespace

std::string FloatingPointNote() {
  std::string names;
  if (std::fetestexcept(FE_INVALID)) names += " IEEE_INVALID_FLAG";
  if (std::fetestexcept(FE_DIVBYZERO)) names += " IEEE_DIVIDE_BY_ZERO";
  if (std::fetestexcept(FE_OVERFLOW)) names += " IEEE_OVERFLOW_FLAG";
  if (std::fetestexcept(FE_UNDERFLOW)) names += " IEEE_UNDERFLOW_FLAG";
  if (DenormalFlagRaised()) names += " IEEE_DENORMAL";
  if (names.empty()) return names;
  return "Note: The following floating-point exceptions are signalling:" + names;
}

void ClearFloatingPointFlags() {
  std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__) || defined(__i386__)
  std::uint32_t mxcsr = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  mxcsr &= ~std::uint32_t{0x3f};
  __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
  __asm__ volatile("fnclex");
#endif
}

}  // namespace rigidsum
