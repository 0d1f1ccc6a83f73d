// The byte layout fuzz_api reads its components from, and its inverse for
// the seeds. A value is one byte that picks it from a table of values that
// matter to the shapes and to floating point, or a small multiple of 1/4, or
// a power of ten; or that byte then the value's own eight bytes, so that
// any double (every NaN, the subnormals, the infinities, negative zero) can
// be given. The layout:
//   byte 0      the eigen solver's iteration limit, 0 to 31
//   byte 1      0xFF to repeat the components, any other value for the
//               components decoded, each once: most inputs compute a handful
//               of components, so that the fuzzer runs thousands of inputs a
//               second (fuzz_api.cpp has libFuzzer weigh them by their run
//               time as well)
//   byte 2      after a byte 1 of 0xFF only: the decoded components are
//               repeated to make up 2^(1 + byte % 12), 2 to
//               MAX_API_COMPONENTS (fewer than decoded means all decoded)
//   then        per component: a code byte and 15 value bytes in the order
//               rho, a to e, P1, P2, P3
// A code byte below 0xF0 gives code (byte % 16) - 1, that is -1 to 14;
// 0xF0 to 0xFE pick an extreme code; 0xFF is followed by four bytes of code.
// The data may end anywhere: what is missing of the last component is 0.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "rigidsum/component.h"

namespace rigidsum::fuzz {

constexpr std::size_t MAX_API_COMPONENTS = 4096;
// Byte 1 that repeats the decoded components, and the number of counts the
// byte after it picks from (2, 4, ... MAX_API_COMPONENTS).
constexpr std::uint8_t REPEAT_BYTE = 0xFF;
constexpr int REPEAT_COUNTS = 12;
static_assert(std::size_t{1} << REPEAT_COUNTS == MAX_API_COMPONENTS);
constexpr int API_VALUES = 15;

inline const std::vector<double>& SpecialValues() {
  static const std::vector<double> values = [] {
    const double inf = std::numeric_limits<double>::infinity();
    const double qnan = std::numeric_limits<double>::quiet_NaN();
    const double snan = std::numeric_limits<double>::signaling_NaN();
    return std::vector<double>{
        0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.0, 0.1, 0.05, 0.2, 0.25, 0.3, 2.5, 3.0, 5.0, 10.0,
        12.0, 20.0, 100.0, 4632.0, 1e17, 1e-300, -1e-300, 1e300, -1e300, 1e154, 1e-154,
        DBL_MIN, -DBL_MIN, DBL_MIN / 2, -DBL_MIN / 2, DBL_TRUE_MIN, -DBL_TRUE_MIN,
        DBL_MAX, -DBL_MAX, inf, -inf, qnan, -qnan, snan,
        DBL_EPSILON, 1 + DBL_EPSILON, 1 - DBL_EPSILON / 2, std::numbers::pi, std::numbers::pi / 2, std::numbers::sqrt2, 1.0 / 3,
        2.0 / 3, 6.02214e23, 3.3e-5, 1e-10, 1e10, 1e-20, 1e20, 0.999999, 1.000001,
        90.0, 180.0, 360.0, 45.0, 1e-5, -1e-5, 1e5, -1e5,
    };
  }();
  return values;
}

inline const std::vector<std::int32_t>& ExtremeCodes() {
  static const std::vector<std::int32_t> codes{INT32_MIN, INT32_MAX, INT32_MIN + 1, INT32_MAX - 1, -2,
                                               15,        16,        100,           255,
                                               256,       -256,      65536,         -65536,
                                               1 << 30,   -(1 << 30)};
  return codes;
}

struct ApiInput {
  int ql_iteration_limit = 30;
  std::vector<Component> components;
};

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  void Bytes(void* out, std::size_t n) {
    std::uint8_t b[8] = {};
    for (std::size_t i = 0; i < n; ++i) b[i] = Byte();
    std::memcpy(out, b, n);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

inline double DecodeValue(ByteReader& in) {
  const std::uint8_t b = in.Byte();
  const std::vector<double>& special = SpecialValues();
  if (b < 0x40) return special[b % special.size()];
  if (b < 0xC0) return (static_cast<int>(b) - 0x80) / 4.0;  // -16 to 15.75
  if (b < 0xFF) return std::pow(10.0, static_cast<int>(b) - 0xC0 - 31);  // 1e-31 to 1e31
  double v = 0;
  in.Bytes(&v, sizeof v);
  return v;
}

inline std::int32_t DecodeCode(ByteReader& in) {
  const std::uint8_t b = in.Byte();
  if (b < 0xF0) return b % 16 - 1;
  if (b < 0xFF) return ExtremeCodes()[(b - 0xF0) % ExtremeCodes().size()];
  std::int32_t code = 0;
  in.Bytes(&code, sizeof code);
  return code;
}

inline ApiInput DecodeApiInput(const std::uint8_t* data, std::size_t size) {
  ByteReader in(data, size);
  ApiInput input;
  input.ql_iteration_limit = in.Byte() % 32;
  const std::uint8_t count = in.Byte();
  const std::size_t wanted = count != REPEAT_BYTE ? 0 : std::size_t{2} << (in.Byte() % REPEAT_COUNTS);
  while (!in.Done() && input.components.size() < MAX_API_COMPONENTS) {
    Component cp;
    cp.code = DecodeCode(in);
    double v[API_VALUES];
    for (double& value : v) value = DecodeValue(in);
    cp.rho = v[0], cp.a = v[1], cp.b = v[2], cp.c = v[3], cp.d = v[4], cp.e = v[5];
    cp.p1 = {v[6], v[7], v[8]};
    cp.p2 = {v[9], v[10], v[11]};
    cp.p3 = {v[12], v[13], v[14]};
    input.components.push_back(cp);
  }
  const std::size_t decoded = input.components.size();
  if (decoded > 0) {
    for (std::size_t i = decoded; i < wanted; ++i) input.components.push_back(input.components[i % decoded]);
  }
  return input;
}

// The inverse, for seeds: each value by its table entry, its multiple of 1/4
// or its power of ten when it is one of those (bit for bit), else in full.
inline void EncodeValue(std::string& out, double v) {
  const std::vector<double>& special = SpecialValues();
  for (std::size_t i = 0; i < special.size() && i < 0x40; ++i) {
    if (std::memcmp(&special[i], &v, sizeof v) == 0) {
      out += static_cast<char>(i);
      return;
    }
  }
  for (int b = 0x40; b < 0xFF; ++b) {
    std::uint8_t byte = static_cast<std::uint8_t>(b);
    ByteReader one(&byte, 1);
    const double d = DecodeValue(one);
    if (std::memcmp(&d, &v, sizeof v) == 0) {
      out += static_cast<char>(b);
      return;
    }
  }
  out += static_cast<char>(0xFF);
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

inline void EncodeComponent(std::string& out, const Component& cp) {
  if (cp.code >= -1 && cp.code <= 14) {
    out += static_cast<char>(cp.code + 1);
  } else {
    out += static_cast<char>(0xFF);
    out.append(reinterpret_cast<const char*>(&cp.code), sizeof cp.code);
  }
  for (double v : {cp.rho, cp.a, cp.b, cp.c, cp.d, cp.e, cp.p1.x, cp.p1.y, cp.p1.z, cp.p2.x, cp.p2.y,
                   cp.p2.z, cp.p3.x, cp.p3.y, cp.p3.z})
    EncodeValue(out, v);
}

// `copies` as bytes 1 and 2 above: 0 (or 1) for the components each once,
// else how many they are repeated to make up, rounded up to a power of two
// and at most MAX_API_COMPONENTS.
inline std::string EncodeApiInput(int ql_iteration_limit, std::size_t copies, const std::vector<Component>& components) {
  std::string out;
  out += static_cast<char>(ql_iteration_limit);
  if (copies <= 1) {
    out += '\0';
  } else {
    int e = 0;
    while ((std::size_t{2} << e) < copies && e < REPEAT_COUNTS - 1) ++e;
    out += static_cast<char>(REPEAT_BYTE);
    out += static_cast<char>(e);
  }
  for (const Component& cp : components) EncodeComponent(out, cp);
  return out;
}

}  // namespace rigidsum::fuzz
