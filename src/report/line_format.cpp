// Line layouts: see line_format.h. The fixed and exponent forms of the free
// double field are both cut from one 17-digit scientific conversion, so the
// two can never round differently.
#include "report/line_format.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace rigidsum {
namespace {

void Append(Line& line, std::string_view s) {
  int room = LINE_CAPACITY - line.length;
  int n = static_cast<int>(s.size()) < room ? static_cast<int>(s.size()) : room;
  std::memcpy(line.text + line.length, s.data(), static_cast<std::size_t>(n));
  line.length += n;
}

void AppendBlanks(Line& line, int count) {
  for (int i = 0; i < count && line.length < LINE_CAPACITY; ++i) line.text[line.length++] = ' ';
}

// Right-justifies s in field[0..width-1], blank-filled on the left.
void RightJustify(std::string_view s, int width, char* field) {
  int pad = width - static_cast<int>(s.size());
  if (pad < 0) pad = 0;
  std::memset(field, ' ', static_cast<std::size_t>(pad));
  std::memcpy(field + pad, s.data(), s.size() < static_cast<std::size_t>(width) ? s.size() : width);
}

// Writes NaN or [-]Infinity right-justified; returns false for a finite value.
bool FormatNonFinite(double value, int width, char* field) {
  if (std::isnan(value)) {
    RightJustify("NaN", width, field);
    return true;
  }
  if (std::isinf(value)) {
    RightJustify(std::signbit(value) ? "-Infinity" : "Infinity", width, field);
    return true;
  }
  return false;
}

// The magnitude in scientific form with `decimals` digits after the point:
// the digits (without the point) and the decimal exponent.
struct Decimal {
  char digits[24];
  int count;
  int exponent;
};

Decimal ToDecimal(double magnitude, int decimals) {
  char buf[40];
  auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, decimals);
  Decimal d{};
  const char* p = buf;
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
  d.exponent = exponent;
  return d;
}

void AppendExponent(char* out, int& n, int exponent, int digits) {
  out[n++] = exponent < 0 ? '-' : '+';
  int e = exponent < 0 ? -exponent : exponent;
  for (int k = digits - 1; k >= 0; --k) {
    out[n + k] = static_cast<char>('0' + e % 10);
    e /= 10;
  }
  n += digits;
}

}  // namespace

void FormatFreeDouble(double value, char field[FREE_DOUBLE_WIDTH]) {
  if (FormatNonFinite(value, FREE_DOUBLE_WIDTH, field)) return;
  const bool negative = std::signbit(value);
  const double m = std::fabs(value);
  char out[32];
  int n = 0;
  if (negative) out[n++] = '-';
  // 0.1 and 1e17 as doubles mark the same boundaries as 0.1*(1 - 0.5e-17)
  // and 1e17 - 0.5: no double lies between them.
  const bool fixed = m == 0.0 || (m >= 0.1 && m < 1.0e17);
  if (m == 0.0) {
    std::memcpy(out + n, "0.0000000000000000", 18);
    n += 18;
  } else {
    Decimal d = ToDecimal(m, 16);  // 17 significant digits
    if (fixed) {
      int before = d.exponent >= 0 ? d.exponent + 1 : 0;
      if (before == 0) out[n++] = '0';
      for (int i = 0; i < before; ++i) out[n++] = d.digits[i];
      out[n++] = '.';
      for (int i = before; i < d.count; ++i) out[n++] = d.digits[i];
    } else {
      out[n++] = d.digits[0];
      out[n++] = '.';
      for (int i = 1; i < d.count; ++i) out[n++] = d.digits[i];
      out[n++] = 'E';
      AppendExponent(out, n, d.exponent, 3);
    }
  }
  if (fixed) {
    RightJustify({out, static_cast<std::size_t>(n)}, 20, field);
    std::memset(field + 20, ' ', 5);
  } else {
    RightJustify({out, static_cast<std::size_t>(n)}, FREE_DOUBLE_WIDTH, field);
  }
}

void FormatScientific(double value, int width, char* field) {
  if (FormatNonFinite(value, width, field)) return;
  // to_chars writes [-]d.ddddde+XX, or e+XXX past 99: the layout spells the
  // two-digit exponent with E and the three-digit one without a letter.
  char out[24];
  char* end = std::to_chars(out, out + sizeof out, value, std::chars_format::scientific, 5).ptr;
  if (end[-4] == 'e') {
    end[-4] = 'E';
  } else {
    std::memmove(end - 5, end - 4, 4);
    --end;
  }
  RightJustify({out, static_cast<std::size_t>(end - out)}, width, field);
}

void FreeText(Line& line, std::string_view text) {
  if (line.has_items && !line.after_text) AppendBlanks(line, 1);
  Append(line, text);
  line.has_items = true;
  line.after_text = true;
}

void FreeInteger(Line& line, std::int32_t value) {
  if (line.has_items) AppendBlanks(line, 1);
  char buf[16];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  char field[FREE_INTEGER_WIDTH];
  RightJustify({buf, static_cast<std::size_t>(result.ptr - buf)}, FREE_INTEGER_WIDTH, field);
  Append(line, {field, FREE_INTEGER_WIDTH});
  line.has_items = true;
  line.after_text = false;
}

void FreeDouble(Line& line, double value) {
  if (line.has_items) AppendBlanks(line, 1);
  char field[FREE_DOUBLE_WIDTH];
  FormatFreeDouble(value, field);
  Append(line, {field, FREE_DOUBLE_WIDTH});
  line.has_items = true;
  line.after_text = false;
}

namespace {

// The last fields formatted, by their value's bits. A component's report
// block repeats the values its placement has just written to the trace, and
// zeros and unit cosines recur everywhere: a hit copies 13 characters where
// a conversion costs some hundred instructions. The digits still come from
// to_chars, once per value.
struct RecentField {
  std::uint64_t bits;
  char text[13];
  bool used;
};
RecentField recent_fields[64];

void AppendScientific13(Line& line, double value) {
  if (LINE_CAPACITY - line.length < 13) return;
  char* field = line.text + line.length;
  line.length += 13;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  RecentField& slot = recent_fields[(bits * 0x9e3779b97f4a7c15u) >> 58];  // Fibonacci hashing
  if (slot.used && slot.bits == bits) {
    std::memcpy(field, slot.text, 13);
    return;
  }
  FormatScientific(value, 13, field);
  slot.bits = bits;
  slot.used = true;
  std::memcpy(slot.text, field, 13);
}

void AppendScientific(Line& line, double value, int width) {
  if (width == 13) {
    AppendScientific13(line, value);
    return;
  }
  char field[16];
  FormatScientific(value, width, field);
  Append(line, {field, static_cast<std::size_t>(width)});
}

void AppendIndex3(Line& line, int index) {
  char buf[16];
  auto result = std::to_chars(buf, buf + sizeof buf, index);
  std::string_view digits{buf, static_cast<std::size_t>(result.ptr - buf)};
  char field[3];
  if (digits.size() > 3) {
    std::memcpy(field, "***", 3);
  } else {
    RightJustify(digits, 3, field);
  }
  Append(line, {field, 3});
}

}  // namespace

Line LabelledLine(std::string_view label, std::initializer_list<double> values) {
  Line line;
  Append(line, label);
  for (double v : values) AppendScientific(line, v, 13);
  return line;
}

Line EigenvalueLine(int index, double value) {
  Line line;
  Append(line, " eigenvalue  ");
  AppendIndex3(line, index);
  AppendScientific(line, value, 15);
  return line;
}

Line EigenvectorLine(int index, double x, double y, double z) {
  Line line;
  Append(line, " eigenvector ");
  AppendIndex3(line, index);
  AppendScientific(line, x, 15);
  AppendScientific(line, y, 15);
  AppendScientific(line, z, 15);
  return line;
}

Line MatrixRowLine(double a, double b, double c) {
  Line line;
  AppendScientific(line, a, 15);
  AppendScientific(line, b, 15);
  AppendScientific(line, c, 15);
  return line;
}

}  // namespace rigidsum
