// Line layouts: see line_format.h. The fixed and exponent forms of the free
// double field are both cut from one 17-digit scientific conversion, so the
// two can never round differently.
#include "report/line_format.h"

#include <cstdint>
#include <cmath>
#include <cstring>

#include "base/std_compat.h"

namespace rigidsum {
namespace {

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

// The fields below are right-justified without counting: the number is
// written after FIELD_LEAD blanks and the field is its last `width`
// characters, copied in one piece of fixed size (no field is wider).
constexpr int FIELD_LEAD = 32;

// Writes the 11-column integer field.
void FormatFreeInteger(std::int32_t value, char* field) {
  char out[FIELD_LEAD + 16];
  std::memset(out, ' ', FIELD_LEAD);
  char* end = std::to_chars(out + FIELD_LEAD, out + sizeof out, value).ptr;
  std::memcpy(field, end - FREE_INTEGER_WIDTH, FREE_INTEGER_WIDTH);
}

// The fixed form of the 17 significant digits of `sci` (d.dddddddddddddddd)
// for a decimal exponent of -1 to 16: the point moves `exponent` digits right.
char* PutFixedDigits(char* p, const char* sci, int exponent) {
  if (exponent < 0) {
    *p++ = '0';
    *p++ = '.';
    *p++ = sci[0];
    std::memcpy(p, sci + 2, 16);
    return p + 16;
  }
  *p++ = sci[0];
  std::memcpy(p, sci + 2, static_cast<std::size_t>(exponent));
  p += exponent;
  *p++ = '.';
  std::memcpy(p, sci + 2 + exponent, static_cast<std::size_t>(16 - exponent));
  return p + 16 - exponent;
}

}  // namespace

void FormatFreeDouble(double value, char field[FREE_DOUBLE_WIDTH]) {
  if (FormatNonFinite(value, FREE_DOUBLE_WIDTH, field)) return;
  const double m = std::fabs(value);
  // 17 significant digits: d.dddddddddddddddde+XX, or three exponent digits.
  char sci[32];
  const char* sci_end = compat::to_chars(sci, sci + sizeof sci, m, compat::chars_format::scientific, 16).ptr;
  char out[FIELD_LEAD + 32];
  std::memset(out, ' ', FIELD_LEAD);
  char* p = out + FIELD_LEAD;
  if (std::signbit(value)) *p++ = '-';
  // 0.1 and 1e17 as doubles mark the same boundaries as 0.1*(1 - 0.5e-17)
  // and 1e17 - 0.5: no double lies between them. Zero prints as 0.000...,
  // the fixed form of to_chars's 0.0000000000000000e+00.
  if (m == 0.0 || (m >= 0.1 && m < 1.0e17)) {
    // The exponent here is -1 to 16: a sign and two digits.
    const int exponent = (sci[19] == '-' ? -1 : 1) * ((sci[20] - '0') * 10 + (sci[21] - '0'));
    p = PutFixedDigits(p, sci, exponent);
    std::memcpy(field, p - 20, 20);
    std::memset(field + 20, ' ', 5);
    return;
  }
  std::memcpy(p, sci, 18);
  p += 18;
  *p++ = 'E';
  *p++ = sci[19];
  if (sci_end - sci == 22) *p++ = '0';  // the exponent always has three digits
  for (const char* e = sci + 20; e < sci_end; ++e) *p++ = *e;
  std::memcpy(field, p - FREE_DOUBLE_WIDTH, FREE_DOUBLE_WIDTH);
}

namespace {

// A scientific field with 5 digits after the point, right-justified in
// `width` columns (13 or 15):  1.0 -> "  1.00000E+00",  1e-300 -> "  1.00000-300".
// Inlined where the width is a constant, so that the field is copied in
// fixed-size pieces.
inline void ScientificField(double value, int width, char* field) {
  if (FormatNonFinite(value, width, field)) return;
  // to_chars writes [-]d.ddddde+XX, or e+XXX past 99: the layout spells the
  // two-digit exponent with E and the three-digit one without a letter.
  char out[FIELD_LEAD + 24];
  std::memset(out, ' ', FIELD_LEAD);
  char* end = compat::to_chars(out + FIELD_LEAD, out + sizeof out, value, compat::chars_format::scientific, 5).ptr;
  if (end[-4] == 'e') {
    end[-4] = 'E';
  } else {
    std::memmove(end - 5, end - 4, 4);
    --end;
  }
  std::memcpy(field, end - width, static_cast<std::size_t>(width));
}

}  // namespace

void PutItem(FreeRecord& record, std::int32_t value) {
  if (record.has_items) *record.end++ = ' ';
  FormatFreeInteger(value, record.end);
  record.end += FREE_INTEGER_WIDTH;
  record.has_items = true;
  record.after_text = false;
}

void PutItem(FreeRecord& record, double value) {
  if (record.has_items) *record.end++ = ' ';
  FormatFreeDouble(value, record.end);
  record.end += FREE_DOUBLE_WIDTH;
  record.has_items = true;
  record.after_text = false;
}

namespace {

// The index 3 field: the index right-justified, or three asterisks when it
// does not fit.
char* PutIndex3(char* out, int index) {
  char buf[16];
  const auto result = std::to_chars(buf, buf + sizeof buf, index);
  const std::string_view digits{buf, static_cast<std::size_t>(result.ptr - buf)};
  if (digits.size() > 3) {
    std::memcpy(out, "***", 3);
  } else {
    RightJustify(digits, 3, out);
  }
  return out + 3;
}

char* PutScientific15(char* out, double value) {
  ScientificField(value, 15, out);
  return out + 15;
}

}  // namespace

char* PutLabelled(char* out, std::string_view label, const double* values, std::size_t count) {
  std::memcpy(out, label.data(), label.size());
  out += label.size();
  for (std::size_t i = 0; i < count; ++i, out += LABELLED_FIELD_WIDTH)
    ScientificField(values[i], LABELLED_FIELD_WIDTH, out);
  return out;
}

char* PutEigenvalue(char* out, int index, double value) {
  std::memcpy(out, " eigenvalue  ", 13);
  return PutScientific15(PutIndex3(out + 13, index), value);
}

char* PutEigenvector(char* out, int index, double x, double y, double z) {
  std::memcpy(out, " eigenvector ", 13);
  return PutScientific15(PutScientific15(PutScientific15(PutIndex3(out + 13, index), x), y), z);
}

char* PutMatrixRow(char* out, double a, double b, double c) {
  return PutScientific15(PutScientific15(PutScientific15(out, a), b), c);
}

}  // namespace rigidsum
