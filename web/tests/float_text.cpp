// Prints the text the library and rigidsum-view give some hundred thousand
// doubles, and the doubles the reader gives decimal numbers, one line each:
// built natively (std::to_chars, std::from_chars) and in WebAssembly (their
// replacements on snprintf and strtod, base/std_compat.h), the two
// outputs must be the same bytes (web/tests/compare_output.py).
//
// The doubles: the edges (zeros, the subnormals, the largest, powers of ten
// and the boundaries where the report's fields change form), numbers of a
// few digits and those halfway between two of the report's six digits, and
// random bit patterns of every exponent. The texts read: random digits with
// every exponent the format allows, and the halfway numbers of the doubles.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/std_compat.h"
#include "input/free_format.h"
#include "report/line_format.h"

namespace {

using rigidsum::compat::chars_format;

std::uint64_t state = 0x9e3779b97f4a7c15u;
std::uint64_t Next() {  // splitmix64: the same sequence on every machine
  std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

double FromBits(std::uint64_t bits) { return rigidsum::compat::bit_cast<double>(bits); }
std::uint64_t BitsOf(double value) { return rigidsum::compat::bit_cast<std::uint64_t>(value); }

// 10^e for e from -340 to 340, by multiplications and divisions alone, which
// round the same on every machine (pow may not).
double PowerOfTen(int e) {
  static const std::vector<double> powers = [] {
    std::vector<double> p(681);
    p[340] = 1.0;
    for (int k = 1; k <= 340; ++k) p[340 + k] = p[339 + k] * 10.0, p[340 - k] = p[341 - k] / 10.0;
    return p;
  }();
  return powers[static_cast<std::size_t>(e + 340)];
}

std::vector<double> Values() {
  std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 0.1, 0.2, 0.3, 0.397, 0.4, 0.33, 2.0004, 1e17, 1e16,
                           9.999999999999999e16, 0.09999999999999999, 1e-300, 1e300, 1e-5, 1e5, 123456.0,
                           1e22, 1e23, 123456789012345680000.0, std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::epsilon(), 5e-324, 2.2250738585072009e-308};
  for (int e = -324; e <= 308; ++e) {
    const double p = PowerOfTen(e);
    v.insert(v.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL), -p});
  }
  for (int k = 0; k < 20000; ++k) {  // a few digits: 7, 0.25, 1234.5, 3.14159
    const double mantissa = static_cast<double>(Next() % 10000000);
    const int scale = static_cast<int>(Next() % 16);
    v.push_back(mantissa / PowerOfTen(scale));
  }
  for (int k = 0; k < 20000; ++k) {  // halfway between two six-digit values, and next to it
    const double digits = static_cast<double>(100000 + Next() % 900000) + 0.5;
    const double x = digits * PowerOfTen(static_cast<int>(Next() % 40) - 25);
    v.insert(v.end(), {x, std::nextafter(x, 0.0), std::nextafter(x, HUGE_VAL)});
  }
  for (int k = 0; k < 30000; ++k) {  // any finite bit pattern
    const std::uint64_t bits = Next();
    const double x = FromBits(bits);
    if (std::isfinite(x)) v.push_back(x);
  }
  return v;
}

void Print(double value) {
  std::string line;
  char field[64];
  rigidsum::FormatFreeDouble(value, field);
  line.append(field, rigidsum::FREE_DOUBLE_WIDTH);
  line += '|';
  char* end = rigidsum::PutLabelled(field, "", &value, 1);
  line.append(field, end);
  line += '|';
  end = rigidsum::PutEigenvalue(field, 1, value);
  line.append(field, end);
  line += '|';
  char text[512];
  line.append(text, rigidsum::compat::to_chars(text, text + sizeof text, value).ptr);
  const struct {
    chars_format format;
    int precision;
  } forms[] = {{chars_format::general, 17}, {chars_format::general, 6}, {chars_format::fixed, 2},
               {chars_format::scientific, 16}, {chars_format::scientific, 5}};
  for (const auto& f : forms) {
    line += '|';
    const auto r = rigidsum::compat::to_chars(text, text + sizeof text, value, f.format, f.precision);
    line.append(text, r.ec == std::errc() ? r.ptr : text);
  }
  std::printf("%s\n", line.c_str());
}

std::vector<std::string> Texts(const std::vector<double>& values) {
  std::vector<std::string> texts = {"0", "-0", "1", "0.1", "+.5", "5.", "1e400", "-1e400", "1e-400", "2.5d-3",
                                    "2.5D+3", "4.9e-324", "2.4703282292062328e-324", "2.4703282292062327e-324",
                                    "1.7976931348623158e308", "1.7976931348623159e308", "2.2250738585072011e-308",
                                    "0.000000000000000000000000000000000000000000000000000000000001"};
  const char* digits = "0123456789";
  for (int k = 0; k < 40000; ++k) {
    std::string t = (Next() & 1) ? "-" : "";
    const int before = static_cast<int>(Next() % 12), after = static_cast<int>(Next() % 20);
    for (int i = 0; i < before; ++i) t += digits[Next() % 10];
    if (after > 0 || before == 0) t += '.';
    for (int i = 0; i < after || (before == 0 && i == 0); ++i) t += digits[Next() % 10];
    if (Next() % 3 != 0) {
      t += "EeDd"[Next() % 4];
      const long exponent = static_cast<long>(Next() % 660) - 330;
      t += std::to_string(exponent);
    }
    texts.push_back(t);
  }
  for (std::size_t i = 0; i < values.size(); i += 7) {  // 17 digits, and halfway cases as they read
    char text[64];
    std::snprintf(text, sizeof text, "%.17e", values[i]);
    texts.push_back(text);
    std::snprintf(text, sizeof text, "%.25e", values[i]);
    texts.push_back(text);
  }
  return texts;
}

void PrintRead(const std::string& text) {
  std::int32_t code = 0;
  double value = 0;
  int item = 0;
  const int status = rigidsum::ReadFreeFormat(text, false, code, &value, 1, item);
  std::printf("%s|%d|%016" PRIx64 "\n", text.c_str(), status, BitsOf(value));
}

}  // namespace

int main() {
  const std::vector<double> values = Values();
  for (double v : values) Print(v);
  for (const std::string& t : Texts(values)) PrintRead(t);
  return 0;
}
