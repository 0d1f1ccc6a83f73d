// Bit-for-bit comparison of doubles in the tests. An expected value is a
// hexfloat from an independent evaluation of the formula; a mismatch prints
// both values as hexfloats and to 17 digits, so that one ulp shows at once.
#pragma once

#include <bit>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "rigidsum/computation.h"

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

// Every double of a result, and its problems, for bit-for-bit comparisons.
inline std::vector<std::uint64_t> Bits(const Results& r) {
  std::vector<std::uint64_t> bits;
  auto add = [&bits](double v) { bits.push_back(std::bit_cast<std::uint64_t>(v)); };
  auto add_vector = [&add](const Vec3& v) {
    for (double d : {v.x, v.y, v.z}) add(d);
  };
  auto add_matrix = [&add](const Mat3& m) {
    for (double d : {m.xx, m.xy, m.xz, m.yx, m.yy, m.yz, m.zx, m.zy, m.zz}) add(d);
  };
  for (const ComponentResult& c : r.components) {
    add(c.weight);
    add_vector(c.cg);
    add_matrix(c.inertia);
    add_vector(c.own_moments);
    add_vector(c.own_moments_lb_in2);
    add(c.cg_offset);
    add(c.axis_length);
    for (const Vec3& p : {c.p1, c.p2, c.p3}) add_vector(p);
    bits.push_back(c.problems.bits);
  }
  const StructureResult& s = r.structure;
  add(s.weight);
  add_vector(s.cg);
  add_matrix(s.inertia_origin);
  add_matrix(s.inertia_cg);
  add_vector(s.principal.moments);
  add_matrix(s.principal.axes);
  bits.push_back(static_cast<std::uint64_t>(s.principal.status));
  bits.push_back(static_cast<std::uint64_t>(s.principal.unconverged));
  bits.push_back(s.problems.bits);
  bits.push_back(r.fp_exceptions.bits);
  return bits;
}

}  // namespace rigidsum

#define EXPECT_BITS(actual, expected) \
  EXPECT_EQ(::rigidsum::Bits(actual), ::rigidsum::Bits(expected)) \
      << #actual << ": got " << ::rigidsum::Show(actual) << ", want " << ::rigidsum::Show(expected)
