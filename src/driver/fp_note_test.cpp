// The floating-point note: each flag raised by a real operation, the fixed
// order of the names, inexact left out, and the denormal-operand flag found
// in the SSE and the x87 status alike.
#include "driver/fp_note.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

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
    ClearFloatingPointFlags();
    c.operation();
    const std::string note = FloatingPointNote();
    ClearFloatingPointFlags();
    EXPECT_EQ(note, c.note) << c.what;
    EXPECT_EQ(FloatingPointNote(), "") << c.what << ": flags still raised after clearing";
  }
}

}  // namespace
}  // namespace rigidsum
