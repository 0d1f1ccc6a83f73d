// Bit-for-bit comparison of doubles in the tests. An expected value is a
// hexfloat from an independent evaluation of the formula; a mismatch prints
// both values as hexfloats and to 17 digits, so that one ulp shows at once.
#pragma once

#include <bit>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace rigidsum {

inline std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// "0x1.4p+3 (10)": the hexfloat and the 17-digit decimal.
inline std::string Show(double x) {
  std::ostringstream s;
  s << std::hexfloat << x << " (" << std::defaultfloat << std::setprecision(17) << x << ")";
  return s.str();
}

// A labelled comparison for tables of cases.
inline void ExpectBits(const char* what, double got, double want) {
  EXPECT_EQ(Bits(got), Bits(want)) << what << ": got " << Show(got) << ", want " << Show(want);
}

}  // namespace rigidsum

#define EXPECT_BITS(actual, expected) \
  EXPECT_EQ(::rigidsum::Bits(actual), ::rigidsum::Bits(expected)) \
      << #actual << ": got " << ::rigidsum::Show(actual) << ", want " << ::rigidsum::Show(expected)
