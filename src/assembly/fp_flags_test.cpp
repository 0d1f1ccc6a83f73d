// The floating-point flags and the closing note: each flag raised by a real
// operation, the fixed order of the names, inexact left out, and the
// denormal-operand flag found in the SSE and the x87 status alike; and a
// computation that reports only its own flags and keeps the caller's.
#include "assembly/fp_flags.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "rigidsum/computation.h"
#include "rigidsum/describe.h"
#include "test_flags.h"

namespace rigidsum {
namespace {

const std::string HEAD = "Note: The following floating-point exceptions are signalling:";

// Operands are volatile so that every operation happens at run time.
volatile double zero = 0.0, one = 1.0, three = 3.0, big = DBL_MAX, smallest_normal = DBL_MIN;
volatile double subnormal = 0x1p-1070;
volatile long double x87_subnormal = 0x1p-16440L;
volatile double sink;
volatile long double x87_sink;

struct NoteCase {
  const char* what;
  std::function<void()> operation;
  std::string note;
};

TEST(FloatingPointNoteTest, NamesTheRaisedFlagsInOrder) {
  const NoteCase cases[] = {
      {"nothing raised", [] {}, ""},
      {"inexact is not considered", [] { sink = one / three; }, ""},
      {"0/0", [] { sink = zero / zero; }, HEAD + " IEEE_INVALID_FLAG"},
      {"sqrt(-1)", [] { sink = std::sqrt(-one); }, HEAD + " IEEE_INVALID_FLAG"},
      {"1/0", [] { sink = one / zero; }, HEAD + " IEEE_DIVIDE_BY_ZERO"},
      {"overflow", [] { sink = big * three; }, HEAD + " IEEE_OVERFLOW_FLAG"},
      {"inexact tiny result", [] { sink = smallest_normal / three; }, HEAD + " IEEE_UNDERFLOW_FLAG"},
      {"several, named in the fixed order",
       [] {
         sink = big * three;
         sink = one / zero;
         sink = zero / zero;
       },
       HEAD + " IEEE_INVALID_FLAG IEEE_DIVIDE_BY_ZERO IEEE_OVERFLOW_FLAG"},
#if defined(__x86_64__) || defined(__i386__)
      // An exact operation on a subnormal operand raises only the denormal flag.
      {"subnormal operand (SSE)", [] { sink = subnormal * 2.0; }, HEAD + " IEEE_DENORMAL"},
      {"subnormal operand (x87)", [] { x87_sink = x87_subnormal * 2.0L; }, HEAD + " IEEE_DENORMAL"},
      {"all five",
       [] {
         std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT);
         sink = subnormal * 2.0;
       },
       HEAD + " IEEE_INVALID_FLAG IEEE_DIVIDE_BY_ZERO IEEE_OVERFLOW_FLAG IEEE_UNDERFLOW_FLAG IEEE_DENORMAL"},
#endif
  };
  for (const NoteCase& c : cases) {
    ClearFpExceptions();
    c.operation();
    const std::string note = FloatingPointNote(RaisedFpExceptions());
    ClearFpExceptions();
    EXPECT_EQ(note, c.note) << c.what;
    EXPECT_TRUE(RaisedFpExceptions().Empty()) << c.what << ": flags still raised after clearing";
  }
}

// A computation's fp_exceptions are the flags it raised itself; the flags
// the caller had raised before stay raised, and those of the computation
// are added to them (as a plain run of the operations would leave them).
TEST(FpScopeTest, ComputationReportsItsOwnFlagsAndKeepsTheCallers) {
  Component fine;  // a tube
  fine.code = 2;
  fine.rho = 0.1, fine.a = 3, fine.b = 2;
  fine.p2 = {20, 0, 0};
  Component divides = fine;  // a thin ring of radius b/0: x/0, then 0 times infinity
  divides.code = 6;
  divides.rho = 1, divides.a = 0, divides.b = 1, divides.c = 1;

  ClearFpExceptions();
  sink = big * three;  // the caller's overflow
  const Results bad = Compute({divides});
  EXPECT_EQ(bad.fp_exceptions, FlagSet(FpException::Invalid, FpException::DivideByZero));
  EXPECT_EQ(RaisedFpExceptions(),
            FlagSet(FpException::Invalid, FpException::DivideByZero, FpException::Overflow));

  ClearFpExceptions();
  sink = zero / zero;
  const Results good = Compute({fine});
  EXPECT_TRUE(good.fp_exceptions.Empty()) << FlagsText(good.fp_exceptions);
  EXPECT_EQ(RaisedFpExceptions(), FlagSet(FpException::Invalid));

  // Computed again into the same results, after a computation that raised
  // flags: the flags are those of the latest computation alone, which are
  // those its components raise, the fine one first.
  ClearFpExceptions();
  Results reused = bad;
  Compute(&fine, 1, reused);
  EXPECT_TRUE(reused.fp_exceptions.Empty()) << FlagsText(reused.fp_exceptions);
  const Component both[] = {fine, divides};
  Compute(both, 2, reused);
  EXPECT_EQ(reused.fp_exceptions, FlagSet(FpException::Invalid, FpException::DivideByZero));
  ClearFpExceptions();
}

}  // namespace
}  // namespace rigidsum
